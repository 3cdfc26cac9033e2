import { toMembers } from "./events.mjs";
import { fail } from "./http.mjs";
import { serviceNow } from "./readyChecks.mjs";
import { noticeTo } from "./eventRecords.mjs";

// Seats go by the time of the "yes": the service stamps answered_at, so of two people racing
// for the last seat the one it heard first sits and the other waits. A seat freed by someone
// leaving is held for the first in line ("event.seat"); it passes on when they refuse or let
// the hold run out.

export const HOLD_MS = 10 * 60_000;

/** "yes" answers in seat order. */
const going = (event) =>
  event.answers
    .filter((a) => a.answer === "yes")
    .sort((a, b) =>
      a.answered_at < b.answered_at
        ? -1
        : a.answered_at > b.answered_at
          ? 1
          : 0,
    )
    .map((a) => a.user_id);

export function seatedIds(event) {
  const list = going(event).filter((id) => id !== event.held_for);
  if (event.cap <= 0) return list;
  return list.slice(0, Math.max(0, event.held_for ? event.cap - 1 : event.cap));
}

/** A stamp later than every answer so far, so the order of arrival is never a tie. */
function stamp(state, event) {
  let ms = serviceNow(state);
  for (const a of event.answers)
    ms = Math.max(ms, Date.parse(a.answered_at) + 1);
  return new Date(ms).toISOString();
}

/** Sets the user's answer; a new "yes" (or a move to the back of the line) takes a new stamp. */
export function setAnswer(state, event, userId, answer) {
  const old = event.answers.find((a) => a.user_id === userId);
  const record = {
    user_id: userId,
    answer,
    answered_at: old?.answer === answer ? old.answered_at : stamp(state, event),
    came: old?.came ?? false,
    late_min: answer === "yes" ? (old?.late_min ?? null) : null,
  };
  event.answers = [
    ...event.answers.filter((a) => a.user_id !== userId),
    record,
  ];
}

function clearHold(event) {
  event.held_for = null;
  event.held_until = null;
}

export function announceAnswers(ctx, event) {
  const community = ctx.state.communities.get(event.community_id);
  if (!community) return;
  toMembers(ctx, community, "event.answers", {
    event_id: event.id,
    answers: event.answers.map((a) => ({ ...a })),
    held_for: event.held_for,
    held_until: event.held_until,
  });
}

/**
 * After a change: whoever a freed seat would now go to gets it held (when `hold` and none is
 * held yet) and hears "event.seat"; anyone else it seats hears "event.enrolled". `taker` took
 * a seat themselves and hears nothing; `passOver` let a hold run out and is not offered one.
 */
export function settleSeats(
  ctx,
  event,
  before,
  { hold = true, taker = null, passOver = null } = {},
) {
  const had = new Set(before);
  const newcomers = () =>
    seatedIds(event).filter((id) => !had.has(id) && id !== taker);
  let fresh = newcomers();
  const next = fresh.find((id) => id !== passOver);
  if (hold && next && !event.held_for && event.state === "planned") {
    event.held_for = next;
    event.held_until = new Date(serviceNow(ctx.state) + HOLD_MS).toISOString();
    noticeTo(ctx, [event.held_for], "event.seat", event);
    fresh = newcomers();
  }
  if (fresh.length > 0) noticeTo(ctx, fresh, "event.enrolled", event);
  announceAnswers(ctx, event);
}

/** The holder's answer to a held seat. */
export function answerHold(ctx, event, userId, accept) {
  if (event.held_for !== userId) throw fail(403, "Это место держат не для вас");
  if (Date.parse(event.held_until ?? "") <= serviceNow(ctx.state))
    throw fail(409, "Место уже отдали следующему");
  const before = seatedIds(event);
  clearHold(event);
  if (!accept) setAnswer(ctx.state, event, userId, "no");
  settleSeats(ctx, event, before, { taker: accept ? userId : null });
}

/** A hold that ran out: its holder goes to the back of the line and the seat passes on. */
export function expireHold(ctx, event) {
  const holder = event.held_for;
  const before = seatedIds(event);
  clearHold(event);
  if (
    holder &&
    event.answers.some((a) => a.user_id === holder && a.answer === "yes")
  ) {
    event.answers = event.answers.filter((a) => a.user_id !== holder);
    setAnswer(ctx.state, event, holder, "yes");
  }
  settleSeats(ctx, event, before, { passOver: holder });
}
