import { fail } from "../http.mjs";

// Problem reports as the service keeps them: the archive the client uploaded, the facts
// read from its report.json, and what the staff did with it. One store for the upload and
// for the staff routes.

export const REPORT_STATUSES = [
  "new",
  "triage",
  "fixed",
  "wontfix",
  "duplicate",
];
export const OPEN_STATUSES = ["new", "triage"];
export const HAPPENED = ["now", "minutes", "earlier"];

/** The flags the queue shows, from the client's summary of the report. */
export function reportFlags(summary) {
  const retro = Number(summary?.retroAudioSec);
  return {
    ui_hang: summary?.uiHangInJournal === true,
    previous_crash: summary?.previousRunCrashed === true,
    retro_audio_sec:
      Number.isFinite(retro) && retro > 0 ? Math.round(retro) : 0,
    voice_recording: summary?.voiceRecording === true,
    in_voice: summary?.inVoice === true,
  };
}

const textOr = (value, fallback) =>
  typeof value === "string" ? value : fallback;

/**
 * Keeps a report. `report` is the archive's report.json (or the same fields for a seeded
 * one); the archive bytes are kept whole for the download.
 * @param {import("../state.mjs").State} state
 * @param {{authorId: string | null, report: any, archive: Uint8Array | null,
 *   files: {name: string, size: number}[], at?: number}} input
 */
export function addReport(state, { authorId, report, archive, files, at }) {
  const summary =
    typeof report?.summary === "object" && report.summary !== null
      ? report.summary
      : {};
  const record = {
    id: state.nextReportId++,
    category: textOr(report?.category, "other"),
    status: "new",
    happened: HAPPENED.includes(report?.happened) ? report.happened : "now",
    description: textOr(report?.description, "").trim().slice(0, 4000),
    created_at: new Date(at ?? Date.now()).toISOString(),
    client_version: textOr(report?.app?.version, ""),
    platform: textOr(report?.app?.platform, ""),
    summary,
    author_id: authorId,
    assignee_id: null,
    resolution: "",
    duplicate_of: null,
    flags: reportFlags(summary),
    archive: archive ? Buffer.from(archive) : null,
    files,
    events: [],
    notes: [],
  };
  state.reports.set(record.id, record);
  return record;
}

/** The report with that id, or 404. */
export function reportOf(state, id) {
  const report = state.reports.get(Number(id));
  if (!report) throw fail(404, "Отчёт не найден");
  return report;
}

/** Records what a staff member (or the service itself, actor null) did to a report. */
export function stampEvent(report, kind, data, actorId) {
  report.events.push({
    kind,
    data,
    actor_id: actorId,
    created_at: new Date().toISOString(),
  });
}
