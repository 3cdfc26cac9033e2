// Local calendar words and day arithmetic. Days are counted on the calendar, never as
// 86,400,000 ms, because a local day is 23 or 25 hours long when the clocks change.

export const WEEKDAY_SHORT = [
  "вс",
  "пн",
  "вт",
  "ср",
  "чт",
  "пт",
  "сб",
] as const;
export const WEEKDAY_NAMES = [
  "воскресенье",
  "понедельник",
  "вторник",
  "среда",
  "четверг",
  "пятница",
  "суббота",
] as const;
export const MONTHS_GENITIVE = [
  "января",
  "февраля",
  "марта",
  "апреля",
  "мая",
  "июня",
  "июля",
  "августа",
  "сентября",
  "октября",
  "ноября",
  "декабря",
] as const;
export const MONTH_NAMES = [
  "Январь",
  "Февраль",
  "Март",
  "Апрель",
  "Май",
  "Июнь",
  "Июль",
  "Август",
  "Сентябрь",
  "Октябрь",
  "Ноябрь",
  "Декабрь",
] as const;

/** Sunday-first (the calendar's) to Monday-first (the repeat's) weekday number. */
export const toMondayFirst = (day: number) => (day + 6) % 7;
export const toSundayFirst = (day: number) => (day + 1) % 7;

const two = (n: number) => String(n).padStart(2, "0");

export function hourMinuteText(date: Date): string {
  return `${two(date.getHours())}:${two(date.getMinutes())}`;
}

/** The local calendar date as a day number that no clock change can stretch. */
const calendarDay = (date: Date) =>
  Date.UTC(date.getFullYear(), date.getMonth(), date.getDate()) / 86_400_000;

/** Whole local days from the date of a to the date of b. */
export function dayDiff(a: Date, b: Date): number {
  return Math.round(calendarDay(b) - calendarDay(a));
}

export function dayKey(date: Date): string {
  return `${date.getFullYear()}-${date.getMonth()}-${date.getDate()}`;
}

/** Local midnight of the date, moved by whole calendar days. */
export function addDays(date: Date, days: number): Date {
  const next = new Date(date);
  next.setHours(0, 0, 0, 0);
  next.setDate(next.getDate() + days);
  return next;
}

/** "пн, 31 марта" */
export function shortDayText(date: Date): string {
  return `${WEEKDAY_SHORT[date.getDay()]}, ${date.getDate()} ${MONTHS_GENITIVE[date.getMonth()]}`;
}
