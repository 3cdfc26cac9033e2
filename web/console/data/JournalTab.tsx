import { useMemo, useState } from "react";
import { Checkbox, Spinner } from "../../kit";
import { utcOffsetLabel, viewerTimeZone } from "../formats";
import type { StaffClient } from "../StaffClient";
import type { StaffReport } from "../staffTypes";
import { clockText, fullTimeText } from "./clockText";
import { dataSummary, isImportantKind, mergeJournals } from "./journal";
import { useDrawnRows } from "./useDrawnRows";
import {
  hasFile,
  NO_ARCHIVE,
  orMissing,
  useArchiveLoad,
} from "./useArchiveLoad";

interface TabProps {
  staff: StaffClient;
  report: StaffReport;
}

async function loadJournal({ staff, report }: TabProps) {
  const [events, log] = await Promise.all([
    hasFile(report, "events.json")
      ? orMissing(staff.json(report.id, "events.json"), [])
      : [],
    hasFile(report, "journal-desktop.log")
      ? orMissing(
          staff
            .file(report.id, "journal-desktop.log")
            .then((blob) => blob.text()),
          "",
        )
      : "",
  ]);
  return mergeJournals(events, log).map((entry) => ({
    ...entry,
    summary: dataSummary(entry.data),
  }));
}

function referenceTime(report: StaffReport): number {
  const clientTime = report.summary.clientTime;
  return new Date(
    typeof clientTime === "string" ? clientTime : report.created_at,
  ).getTime();
}

export function JournalTab(props: TabProps) {
  const { report } = props;
  if (!report.has_archive) return <p className="admin-empty">{NO_ARCHIVE}</p>;
  return <Journal {...props} />;
}

function Journal(props: TabProps) {
  const { report } = props;
  const entries = useArchiveLoad(report, () => loadJournal(props));
  const [important, setImportant] = useState(false);
  const [search, setSearch] = useState("");
  const reference = referenceTime(report);

  const shown = useMemo(() => {
    const needle = search.trim().toLowerCase();
    return (entries ?? []).filter(
      (e) =>
        (!important || isImportantKind(e.kind)) &&
        (needle === "" ||
          e.kind.toLowerCase().includes(needle) ||
          e.summary.toLowerCase().includes(needle)),
    );
  }, [entries, important, search]);

  if (entries === undefined)
    return (
      <div className="admin-empty">
        <Spinner size={20} label="Загружаем журнал" />
      </div>
    );
  if (entries.length === 0)
    return (
      <p className="admin-empty">
        Журнала в архиве нет: диагностику не приложили.
      </p>
    );

  return (
    <div className="journal-tab">
      <div className="journal-tools">
        <Checkbox checked={important} onChange={setImportant}>
          Только ошибки, зависания и обрывы
        </Checkbox>
        <input
          className="input"
          type="search"
          aria-label="Найти в журнале"
          placeholder="Найти в журнале"
          value={search}
          onChange={(event) => setSearch(event.target.value)}
        />
        <span className="muted journal-count">
          {shown.length} из {entries.length} · время по часам автора, в твоём
          поясе ({utcOffsetLabel(viewerTimeZone(), reference)})
        </span>
      </div>
      <JournalRows entries={shown} reference={reference} />
    </div>
  );
}

type ShownEntry = Awaited<ReturnType<typeof loadJournal>>[number];

/**
 * The rows of the journal, drawn only where the list is scrolled to: a report near the
 * archive's limit holds a million of them.
 */
function JournalRows({
  entries,
  reference,
}: {
  entries: readonly ShownEntry[];
  reference: number;
}) {
  const { listRef, onScroll, start, end, above, below } =
    useDrawnRows<HTMLOListElement>(entries);
  return (
    <ol ref={listRef} className="journal-list" onScroll={onScroll}>
      <li
        className="journal-gap"
        aria-hidden="true"
        style={{ height: above }}
      />
      {entries.slice(start, end).map((entry, offset) => {
        const index = start + offset;
        const before = reference - entry.t;
        const classes = [
          "journal-row",
          isImportantKind(entry.kind) && "is-important",
          entry.src === "shell" && "is-shell",
        ].filter(Boolean);
        return (
          <li
            key={index}
            data-row={index}
            aria-posinset={index + 1}
            aria-setsize={entries.length}
            className={classes.join(" ")}
          >
            <span title={fullTimeText(entry.t)}>{clockText(entry.t)}</span>
            <span className="muted">
              {before >= 0 ? `−${Math.round(before / 1000)} с` : ""}
            </span>
            <span className="journal-kind">
              {entry.src === "shell" ? `оболочка · ${entry.kind}` : entry.kind}
            </span>
            <span className="journal-data">{entry.summary}</span>
          </li>
        );
      })}
      <li
        className="journal-gap"
        aria-hidden="true"
        style={{ height: below }}
      />
    </ol>
  );
}
