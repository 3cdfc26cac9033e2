import { addDays, toMondayFirst } from "../model";

/** The cells of a month grid whose weeks start on Monday: nulls before the 1st, then each day. */
export function monthDays(year: number, month: number): (Date | null)[] {
  const first = new Date(year, month, 1);
  const cells: (Date | null)[] = Array(toMondayFirst(first.getDay())).fill(
    null,
  );
  for (let day = first; day.getMonth() === month; day = addDays(day, 1))
    cells.push(day);
  return cells;
}
