import { statusLabel } from "../labels";
import type { ReportEvent, StaffMember, StaffReport } from "../staffTypes";

export interface HistoryEntry {
  at: string;
  who: string;
  text: string;
  note: boolean;
}

const textOf = (value: unknown): string =>
  typeof value === "string" || typeof value === "number" ? String(value) : "";

function eventText(event: ReportEvent, members: StaffMember[]): string {
  const data = event.data ?? {};
  switch (event.kind) {
    case "status":
      return (
        `статус: ${statusLabel(textOf(data.old))} → ${statusLabel(textOf(data.new))}` +
        (data.via ? " (команда на сервере)" : "")
      );
    case "assign": {
      const member = members.find((m) => m.user.id === data.assignee_id);
      return `исполнитель: ${member?.user.display_name ?? "никто"}`;
    }
    case "resolution":
      return `итог: «${textOf(data.text)}»`;
    case "reply":
      return `ответил автору: «${textOf(data.body)}»`;
    case "duplicate":
      return `дубль #${textOf(data.main_id)}`;
    default:
      return event.kind;
  }
}

/** Events and team notes of a report, oldest first. */
export function historyEntries(
  report: StaffReport,
  members: StaffMember[],
): HistoryEntry[] {
  const events = report.events.map((event) => ({
    at: event.created_at,
    who: event.actor?.display_name ?? "сервер",
    text: eventText(event, members),
    note: false,
  }));
  const notes = report.note_list.map((note) => ({
    at: note.created_at,
    who: `${note.author?.display_name ?? "—"} · заметка`,
    text: note.body,
    note: true,
  }));
  return [...events, ...notes].sort((a, b) =>
    a.at < b.at ? -1 : a.at > b.at ? 1 : 0,
  );
}
