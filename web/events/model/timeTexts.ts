import { plural } from "../../kit";
import type { Event } from "../../core/records/events";
import {
  dayDiff,
  hourMinuteText,
  shortDayText,
  WEEKDAY_SHORT,
} from "./calendar";
import { eventEnd } from "./phase";

const DAY_WORDS = ["день", "дня", "дней"] as const;
const PEOPLE_WORDS = ["человека", "человека", "человек"] as const;

/** "Сегодня", "Завтра", "Вчера", else "пн, 31 марта". */
export function dayTitle(date: Date, now: Date): string {
  const diff = dayDiff(now, date);
  if (diff === 0) return "Сегодня";
  if (diff === 1) return "Завтра";
  if (diff === -1) return "Вчера";
  return shortDayText(date);
}

/** "сегодня", "завтра", else "пн, 31 марта": the day inside a sentence. */
export function dayWordText(date: Date, now: Date): string {
  const diff = dayDiff(now, date);
  if (diff === 0) return "сегодня";
  if (diff === 1) return "завтра";
  return shortDayText(date);
}

export function minutesText(m: number): string {
  if (m < 60) return `${m} мин`;
  const hours = Math.floor(m / 60);
  return m % 60 === 0 ? `${hours} ч` : `${hours} ч ${m % 60} мин`;
}

export function inText(date: Date, now: Date): string {
  const n = Math.round((date.getTime() - now.getTime()) / 60_000);
  if (n <= 0) return "сейчас";
  if (n < 1440) return `через ${minutesText(n)}`;
  const days = Math.round(n / 1440);
  return `через ${days} ${plural(days, DAY_WORDS)}`;
}

export function whenText(date: Date, now: Date): string {
  const minutes = (date.getTime() - now.getTime()) / 60_000;
  if (minutes > 0 && minutes < 180) return inText(date, now);
  const time = hourMinuteText(date);
  const diff = dayDiff(now, date);
  if (diff === 0) return `сегодня ${time}`;
  if (diff === 1) return `завтра ${time}`;
  return `${WEEKDAY_SHORT[date.getDay()]}, ${time}`;
}

export function eventWhenText(event: Event, now: Date): string {
  const start = new Date(event.starts_at);
  // Other day titles are lower case already.
  const lead = dayTitle(start, now).toLowerCase();
  const end = event.duration_min
    ? `–${hourMinuteText(new Date(eventEnd(event)))}`
    : "";
  return `${lead}, ${hourMinuteText(start)}${end}`;
}

export function timeRangeText(event: Event): string {
  const start = hourMinuteText(new Date(event.starts_at));
  return `${start}–${hourMinuteText(new Date(eventEnd(event)))}`;
}

export function reachText(n: number): string {
  return `Позовём ${n} ${plural(n, PEOPLE_WORDS)}`;
}
