import type { EventRepeat } from "../../core/records/events";
import { addDays, toMondayFirst } from "../model";

const UNTIL_AHEAD_MS = 2_419_200_000;

/**
 * The repeat after the "Повтор" choice: off, or every one or two weeks. Switching on keeps
 * the weekdays picked before (else the start's own), keeps the end, and notes the author's
 * offset from UTC now, so others can see the time on the author's clock.
 */
export function repeatEvery(
  every: 0 | 1 | 2,
  repeat: EventRepeat | null,
  start: Date,
  now: Date,
): EventRepeat | null {
  if (every === 0) return null;
  return {
    weekdays:
      repeat && repeat.weekdays.length > 0
        ? repeat.weekdays
        : [toMondayFirst(start.getDay())],
    every_weeks: every,
    until: repeat?.until ?? null,
    tz_offset_min: -now.getTimezoneOffset(),
  };
}

/** A weekday (Monday = 0) switched on or off, the list kept sorted. */
export function toggleWeekday(repeat: EventRepeat, day: number): EventRepeat {
  const weekdays = repeat.weekdays.includes(day)
    ? repeat.weekdays.filter((d) => d !== day)
    : [...repeat.weekdays, day].sort((a, b) => a - b);
  return { ...repeat, weekdays };
}

/** An end four weeks after the start, proposed before a day is picked. */
export const proposedUntil = (start: Date): string =>
  new Date(start.getTime() + UNTIL_AHEAD_MS).toISOString();

/** The last day of a repeat, to its last minute on the local clock. */
export function untilEndOf(day: Date): string {
  const end = addDays(day, 0);
  end.setHours(23, 59, 0, 0);
  return end.toISOString();
}
