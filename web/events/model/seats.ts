import { plural } from "../../kit";
import type { Event, EventAnswerKind } from "../../core/records/events";
import { hourMinuteText } from "./calendar";
import { isAnswerKind } from "./kinds";

// Who is seated and who waits, derived from the service's answers alone: the earlier "yes"
// holds the earlier seat, and a seat held for someone counts against the cap.

/** The "yes" answers in seat order; equal times keep the service's order (a stable sort). */
export function goingAnswers(event: Event): string[] {
  return event.answers
    .filter((a) => a.answer === "yes")
    .sort((a, b) =>
      a.answered_at < b.answered_at
        ? -1
        : a.answered_at > b.answered_at
          ? 1
          : 0,
    )
    .map((a) => a.user_id);
}

const openSeats = (event: Event) =>
  event.held_for ? event.cap - 1 : event.cap;

const goingUnheld = (event: Event) =>
  goingAnswers(event).filter((id) => id !== event.held_for);

export function seatedUserIds(event: Event): string[] {
  const going = goingUnheld(event);
  return event.cap > 0 ? going.slice(0, Math.max(0, openSeats(event))) : going;
}

export function waitingOrder(event: Event): string[] {
  if (event.cap <= 0) return [];
  const rest = goingUnheld(event).slice(Math.max(0, openSeats(event)));
  return event.held_for ? [event.held_for, ...rest] : rest;
}

export function waitingPosition(event: Event, userId: string): number {
  return waitingOrder(event).indexOf(userId);
}

/** The user's answer; one of a kind this client does not know counts as none. */
export function answerOf(event: Event, userId: string): EventAnswerKind | "" {
  const answer = event.answers.find((a) => a.user_id === userId)?.answer;
  return answer !== undefined && isAnswerKind(answer) ? answer : "";
}

export function answersOf(event: Event, kind: EventAnswerKind): string[] {
  return event.answers.filter((a) => a.answer === kind).map((a) => a.user_id);
}

/** Whether a "yes" from the user would put them on the waiting list. */
export function wouldWait(event: Event, userId: string): boolean {
  if (event.cap <= 0 || answerOf(event, userId) === "yes") return false;
  const taken = seatedUserIds(event).length + (event.held_for ? 1 : 0);
  return taken >= event.cap;
}

export const GOING_WORDS = ["идёт", "идут", "идут"] as const;
const FREE_WORDS = [
  "место свободно",
  "места свободно",
  "мест свободно",
] as const;

export function seatsText(event: Event): string {
  if (event.cap > 0) return `${seatedUserIds(event).length} из ${event.cap}`;
  const going = goingAnswers(event).length;
  return `${plural(going, GOING_WORDS)} ${going}`;
}

export function seatStatusText(
  event: Event,
  nameOf: (userId: string) => string,
  me: string,
): string {
  if (event.cap <= 0) return seatsText(event);
  if (event.held_for && event.held_until) {
    const whom = event.held_for === me ? "вами" : nameOf(event.held_for);
    const until = hourMinuteText(new Date(event.held_until));
    return `1 место держим за ${whom} до ${until}`;
  }
  const free = event.cap - seatedUserIds(event).length;
  if (free > 0) return `${free} ${plural(free, FREE_WORDS)}`;
  const waiting = waitingOrder(event).length;
  return waiting > 0
    ? `Мест нет, в запасе ${waiting}`
    : "Мест нет, дальше запас";
}
