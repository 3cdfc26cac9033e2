import { formatDateTime } from "../formats";
import type { StaffMember, StaffReport } from "../staffTypes";
import { historyEntries } from "./historyEntries";

interface ReportHistoryProps {
  report: StaffReport;
  members: StaffMember[];
}

export function ReportHistory({ report, members }: ReportHistoryProps) {
  const entries = historyEntries(report, members);
  if (entries.length === 0)
    return <p className="muted">Пока с отчётом ничего не делали.</p>;
  return (
    <ol className="report-history">
      {entries.map((entry, index) => (
        <li key={index} className={entry.note ? "is-note" : undefined}>
          <span className="report-history-head">
            {formatDateTime(entry.at)} · {entry.who}
          </span>
          <span className="report-history-text">{entry.text}</span>
        </li>
      ))}
    </ol>
  );
}
