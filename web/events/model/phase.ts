import type { Event } from "../../core/records/events";

export type EventPhase = "off" | "past" | "live" | "soon" | "planned";

const SOON_MS = 30 * 60_000;
/** An event without a given duration lasts this long wherever an end is needed. */
const DEFAULT_DURATION_MIN = 120;

export const durationOf = (minutes: number) => minutes || DEFAULT_DURATION_MIN;

export function eventEnd(event: Event): number {
  return Date.parse(event.starts_at) + durationOf(event.duration_min) * 60_000;
}

/** The service's state wins for off, past and live; the clock decides the rest. */
export function eventPhase(event: Event, now: number): EventPhase {
  if (event.state === "off") return "off";
  if (event.state === "past") return "past";
  const start = Date.parse(event.starts_at);
  const end = eventEnd(event);
  if (event.state === "live" || (now >= start && now < end)) return "live";
  if (now >= end) return "past";
  return start - now <= SOON_MS ? "soon" : "planned";
}
