import type { StaffReport } from "../staffTypes";

export const CLOCK_SKEW_MS = 60_000;

export interface AuthorClockFacts {
  zone: string | null;
  /** How far the author's clock ran ahead of the service (behind when negative), when past the limit. */
  skewMs: number | null;
}

/** What the report tells of the author's clock; null when it tells nothing. */
export function authorClockFacts(report: StaffReport): AuthorClockFacts | null {
  const zone =
    typeof report.summary.timeZone === "string"
      ? report.summary.timeZone
      : null;
  const clientTime =
    typeof report.summary.clientTime === "string"
      ? report.summary.clientTime
      : null;
  if (zone === null && clientTime === null) return null;
  const skew =
    clientTime === null
      ? NaN
      : Date.parse(clientTime) - Date.parse(report.created_at);
  return {
    zone,
    skewMs:
      Number.isFinite(skew) && Math.abs(skew) > CLOCK_SKEW_MS ? skew : null,
  };
}
