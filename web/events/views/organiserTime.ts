import type { Event } from "../../core/records/events";
import { hourMinuteText } from "../model";

/**
 * The start as the organiser of a series reads it on their own clock, or null when their
 * offset from UTC is the viewer's (or the event does not repeat).
 */
export function organiserTimeText(event: Event): string | null {
  if (!event.repeat) return null;
  const start = new Date(event.starts_at);
  const viewerOffset = -start.getTimezoneOffset();
  const shift = event.repeat.tz_offset_min - viewerOffset;
  if (shift === 0) return null;
  const theirs = new Date(start.getTime() + shift * 60_000);
  return `у организатора ${hourMinuteText(theirs)} по его времени`;
}
