import type { Event } from "../../core/records/events";

export type EventNoticeKind =
  "remind" | "gather" | "seat" | "enrolled" | "moved" | "cancelled";

/** The socket types that bring a notice, by their kind. A Map: "__proto__" is no type here. */
export const EVENT_NOTICE_KINDS: ReadonlyMap<string, EventNoticeKind> = new Map(
  [
    ["event.remind", "remind"],
    ["event.gather", "gather"],
    ["event.seat", "seat"],
    ["event.enrolled", "enrolled"],
    ["event.moved", "moved"],
    ["event.cancelled", "cancelled"],
  ],
);

export interface EventNotice {
  kind: EventNoticeKind;
  /** Complete: a partial payload has been filled in before the notice is raised. */
  event: Event;
  /** The reminder's kind: "day", "30" or "nudge"; only for reminders. */
  remind: string | null;
  channelId: string | null;
}

const isRecord = (v: unknown): v is Record<string, unknown> =>
  typeof v === "object" && v !== null && !Array.isArray(v);

/** The socket data's event, when it carries one that looks like an event. */
export function eventOf(data: Record<string, unknown>): Event | null {
  const event = data.event;
  return isRecord(event) &&
    typeof event.id === "string" &&
    Array.isArray(event.answers)
    ? (event as unknown as Event)
    : null;
}
