export type Iso = string;

const MINUTE = 60_000;
const HOUR = 60 * MINUTE;
export const DAY = 24 * HOUR;

/** A time from the service, or null when it is missing or not a time at all. */
export function parseTime(iso: Iso | null | undefined): number | null {
  if (!iso) return null;
  const at = Date.parse(iso);
  return Number.isNaN(at) ? null : at;
}

export function sinceText(
  iso: Iso | null | undefined,
  now: Date,
): string | null {
  const at = parseTime(iso);
  if (at === null) return null;
  const elapsed = Math.max(0, now.getTime() - at);
  if (elapsed < MINUTE) return "только что";
  if (elapsed < HOUR) return `${Math.floor(elapsed / MINUTE)} мин`;
  if (elapsed < DAY) return `${Math.floor(elapsed / HOUR)} ч`;
  return `${Math.floor(elapsed / DAY)} дн`;
}

const two = (n: number) => String(n).padStart(2, "0");

function midnight(date: Date): number {
  return new Date(
    date.getFullYear(),
    date.getMonth(),
    date.getDate(),
  ).getTime();
}

export function untilText(
  iso: Iso | null | undefined,
  now: Date,
): string | null {
  const at = parseTime(iso);
  if (at === null) return null;
  const end = new Date(at);
  const clock = `${two(end.getHours())}:${two(end.getMinutes())}`;
  // Calendar days, through local midnights; rounding absorbs a daylight-saving hour.
  const days = Math.round((midnight(end) - midnight(now)) / DAY);
  if (days <= 0) return `до ${clock}`;
  if (days === 1) return `до завтра, ${clock}`;
  return `до ${two(end.getDate())}.${two(end.getMonth() + 1)}`;
}
