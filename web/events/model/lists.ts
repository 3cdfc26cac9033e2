import type { Event, EventAnswer } from "../../core/records/events";
import { dayDiff, dayKey, shortDayText } from "./calendar";
import { durationOf, eventEnd, eventPhase } from "./phase";
import { answerOf } from "./seats";
import { dayTitle } from "./timeTexts";

const WEEK_MS = 7 * 86_400_000;

const byStart = (a: Event, b: Event) =>
  a.starts_at < b.starts_at ? -1 : a.starts_at > b.starts_at ? 1 : 0;

export const sortByStart = (events: readonly Event[]) =>
  [...events].sort(byStart);

export interface DayGroup {
  key: string;
  title: string;
  events: Event[];
}

export function groupByDay(events: readonly Event[], now: number): DayGroup[] {
  const groups = new Map<string, DayGroup>();
  for (const event of sortByStart(events)) {
    if (eventPhase(event, now) === "past") continue;
    const start = new Date(event.starts_at);
    const key = dayKey(start);
    let group = groups.get(key);
    if (!group) {
      const near = dayDiff(new Date(now), start);
      const title =
        near === 0 || near === 1
          ? dayTitle(start, new Date(now))
          : shortDayText(start);
      group = { key, title, events: [] };
      groups.set(key, group);
    }
    group.events.push(event);
  }
  return [...groups.values()];
}

export function nextEvent(
  events: readonly Event[],
  me: string,
  now: number,
): Event | null {
  const next = sortByStart(events).find(
    (e) =>
      eventPhase(e, now) !== "past" &&
      e.state !== "off" &&
      answerOf(e, me) !== "no",
  );
  return next && Date.parse(next.starts_at) - now < WEEK_MS ? next : null;
}

/** Events of the user's that meet at the same time as the range, the edited one's series aside. */
export function overlappingEvents(
  start: number,
  durationMin: number,
  events: readonly Event[],
  editing: { id: string; series_id?: string | null } | null,
): Event[] {
  const end = start + durationOf(durationMin) * 60_000;
  const seen = new Set<string>();
  const found: Event[] = [];
  for (const e of events) {
    if (seen.has(e.id)) continue;
    seen.add(e.id);
    if (editing && e.id === editing.id) continue;
    if (editing?.series_id && e.series_id === editing.series_id) continue;
    if (e.state === "off" || e.state === "past") continue;
    if (Date.parse(e.starts_at) < end && eventEnd(e) > start) found.push(e);
  }
  return sortByStart(found);
}

/** An event the user is going to or may go to, that has not ended or been called off. */
export function isMyEvent(event: Event, me: string): boolean {
  const answer = answerOf(event, me);
  return (
    (answer === "yes" || answer === "maybe") &&
    (event.state === "planned" || event.state === "live")
  );
}

/** Replaces the event with the same id, or adds it in start order. */
export function upsertEvent(events: readonly Event[], event: Event): Event[] {
  const at = events.findIndex((e) => e.id === event.id);
  if (at < 0) return sortByStart([...events, event]);
  const next = [...events];
  next[at] = event;
  return sortByStart(next);
}

/** An answers update: others' answers kept, the update's answers after them. */
export function mergeAnswers(
  event: Event,
  answers: readonly EventAnswer[],
  heldFor: string | null,
  heldUntil: string | null,
): Event {
  const updated = new Set(answers.map((a) => a.user_id));
  return {
    ...event,
    answers: [
      ...event.answers.filter((a) => !updated.has(a.user_id)),
      ...answers,
    ],
    held_for: heldFor,
    held_until: heldUntil,
  };
}
