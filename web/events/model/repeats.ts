import type { Event } from "../../core/records/events";
import {
  addDays,
  dayDiff,
  MONTHS_GENITIVE,
  toMondayFirst,
  toSundayFirst,
  WEEKDAY_SHORT,
} from "./calendar";

const PREVIEW_DAYS = 60;

export function repeatText(event: Event): string {
  const repeat = event.repeat;
  if (!repeat) return "";
  const prefix = repeat.every_weeks === 2 ? "раз в 2 недели: " : "каждый ";
  const days = repeat.weekdays
    .map((d) => WEEKDAY_SHORT[toSundayFirst(d)])
    .join(" и ");
  if (!repeat.until) return `${prefix}${days}`;
  const until = new Date(repeat.until);
  return `${prefix}${days}, до ${until.getDate()} ${MONTHS_GENITIVE[until.getMonth()]}`;
}

/**
 * The next occurrences of a weekly repeat, for the editor's preview. Weekdays are in the
 * calendar's Sunday-first numbering; weeks are counted in calendar days from the Monday of
 * the start's week.
 */
export function repeatDates(
  start: Date,
  weekdays: readonly number[],
  everyWeeks: number,
  until: Date | null,
  max = 3,
): string[] {
  const weekZero = addDays(start, -toMondayFirst(start.getDay()));
  const found: string[] = [];
  for (let i = 0; i < PREVIEW_DAYS && found.length < max; i++) {
    const day = i === 0 ? new Date(start) : addDays(start, i);
    if (until && day.getTime() > until.getTime()) break;
    const week = Math.floor(dayDiff(weekZero, day) / 7);
    if (weekdays.includes(day.getDay()) && week % everyWeeks === 0)
      found.push(`${WEEKDAY_SHORT[day.getDay()]} ${day.getDate()}`);
  }
  return found;
}
