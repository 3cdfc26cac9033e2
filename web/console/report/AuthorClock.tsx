import { durationText, formatDateTime, utcOffsetLabel } from "../formats";
import type { StaffReport } from "../staffTypes";
import { authorClockFacts } from "./authorClock";

export function AuthorClock({ report }: { report: StaffReport }) {
  const facts = authorClockFacts(report);
  if (!facts) return null;
  const { zone, skewMs } = facts;
  return (
    <div className="report-fact">
      <dt>У автора</dt>
      <dd>
        {zone !== null && formatDateTime(report.created_at, zone)}{" "}
        <span className="muted">
          {zone !== null
            ? `${zone}, ${utcOffsetLabel(zone, report.created_at)}`
            : "пояс неизвестен"}
        </span>
        {skewMs !== null && (
          <span className="report-flag is-bad">
            {skewMs > 0
              ? `часы спешат на ${durationText(skewMs)}`
              : `часы отстают на ${durationText(skewMs)}`}
          </span>
        )}
      </dd>
    </div>
  );
}
