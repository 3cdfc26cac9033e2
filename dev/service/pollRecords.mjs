import { fail } from "./http.mjs";
import { readersOf } from "./permissions.mjs";
import { serviceNow } from "./readyChecks.mjs";
import { toUsers } from "./events.mjs";

// Polls of text channels: one record per poll holding every mark, and the view each reader
// gets. Anonymous polls never leave the service with voter ids.

/** @type {WeakMap<object, Map<string, any>>} */
const pollsByState = new WeakMap();

export function pollsOf(state) {
  let polls = pollsByState.get(state);
  if (!polls) pollsByState.set(state, (polls = new Map()));
  return polls;
}

/** A poll past its deadline counts as closed from that moment on. */
export function isClosed(state, poll) {
  return (
    poll.closed ||
    (poll.closes_at !== null && Date.parse(poll.closes_at) <= serviceNow(state))
  );
}

const votersOf = (poll) =>
  new Set(poll.options.flatMap((o) => [...o.yes, ...o.no])).size;

/** The poll as one user reads it; null gives the marks of nobody (a broadcast). */
export function pollView(state, poll, userId) {
  return {
    id: poll.id,
    channel_id: poll.channel_id,
    event_id: poll.event_id,
    kind: poll.kind,
    question: poll.question,
    options: poll.options.map((o) => ({
      id: o.id,
      text: o.text,
      at: o.at,
      count: o.yes.size,
      cant_count: o.no.size,
      voters: poll.anonymous ? [] : [...o.yes],
    })),
    mine: poll.options.filter((o) => o.yes.has(userId)).map((o) => o.id),
    mine_cant: poll.options.filter((o) => o.no.has(userId)).map((o) => o.id),
    multi: poll.multi,
    anonymous: poll.anonymous,
    closed: isClosed(state, poll),
    closes_at: poll.closes_at,
    author_id: poll.author_id,
    voters: votersOf(poll),
  };
}

/** Everyone who reads the channel hears the new counts, without anyone's own marks. */
export function announcePoll(ctx, poll) {
  const channel = ctx.state.channels.get(poll.channel_id);
  if (!channel) return;
  toUsers(ctx, readersOf(ctx.state, channel), "poll.updated", {
    poll: pollView(ctx.state, poll, null),
  });
}

/**
 * Sets or takes back the user's mark on an option. A single-answer plain poll keeps one
 * vote per person; a time option holds at most one of "can" and "cannot" per person.
 */
export function markVote(poll, option, userId, yes) {
  if (yes === false && poll.kind !== "time")
    throw fail(422, "«Не могу» бывает только в опросе о времени");
  option.yes.delete(userId);
  option.no.delete(userId);
  if (yes === null) return;
  if (yes && poll.kind === "plain" && !poll.multi)
    for (const other of poll.options) other.yes.delete(userId);
  (yes ? option.yes : option.no).add(userId);
}

/** A chat message as one reader loads it: a poll it carries comes with the reader's marks. */
export function withPoll(state, view, userId) {
  const poll = view.poll_id ? pollsOf(state).get(view.poll_id) : null;
  return poll ? { ...view, poll: pollView(state, poll, userId) } : view;
}

/** Polls whose deadline passed are closed for good and announced once (the events clock). */
export function closeDuePolls(ctx) {
  for (const poll of pollsOf(ctx.state).values())
    if (!poll.closed && isClosed(ctx.state, poll)) {
      poll.closed = true;
      announcePoll(ctx, poll);
    }
}
