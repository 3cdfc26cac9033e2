const pad = (n: number) => String(n).padStart(2, "0");

/** Whether two moments fall on the same day of the local calendar (DST days included). */
const sameLocalDay = (a: Date, b: Date) =>
  a.getFullYear() === b.getFullYear() &&
  a.getMonth() === b.getMonth() &&
  a.getDate() === b.getDate();

/** "сегодня 09:05" for an entry of today, else "16 дек., 09:05". */
export function auditTimeText(at: Date, now = new Date()): string {
  if (sameLocalDay(at, now))
    return `сегодня ${pad(at.getHours())}:${pad(at.getMinutes())}`;
  // Made at each call, so the formatter follows the zone the page lives in now.
  return new Intl.DateTimeFormat("ru", {
    day: "numeric",
    month: "short",
    hour: "2-digit",
    minute: "2-digit",
  }).format(at);
}
