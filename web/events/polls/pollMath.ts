import { plural } from "../../kit";
import type { Poll, PollOption } from "../../core/records/events";
import type { UserSummary } from "../../core/records/users";

const total = (poll: Poll) => poll.options.reduce((sum, o) => sum + o.count, 0);

export function pollPercent(poll: Poll, option: PollOption): number {
  const all = total(poll);
  return all === 0 ? 0 : Math.round((option.count / all) * 100);
}

/** The options with the highest count; none while nobody voted. */
export function pollLeaders(poll: Poll): string[] {
  const top = Math.max(0, ...poll.options.map((o) => o.count));
  return top === 0
    ? []
    : poll.options.filter((o) => o.count === top).map((o) => o.id);
}

/** Results show once the user answered, the poll closed, or to its author. */
export const pollRevealed = (poll: Poll, me: string) =>
  poll.mine.length > 0 ||
  poll.mine_cant.length > 0 ||
  poll.closed ||
  poll.author_id === me;

const SHOWN_VOTERS = 10;

export function votersText(
  voters: readonly string[],
  count: number,
  who: (userId: string) => UserSummary | null,
): string {
  if (count === 0) return "Никто";
  const shown = voters.slice(0, SHOWN_VOTERS);
  const names = shown.map((id) => who(id)?.display_name ?? "?").join(", ");
  return count > shown.length
    ? `${names} и ещё ${count - shown.length}`
    : names;
}

const ANSWERED = ["ответил", "ответили", "ответили"] as const;
export const answeredText = (n: number) => `${plural(n, ANSWERED)} ${n}`;

/** A time poll's options: most "can" first, ties by time, an option without one first. */
export function timeOrder(poll: Poll): PollOption[] {
  const at = (o: PollOption) => (o.at ? Date.parse(o.at) : -Infinity);
  return [...poll.options].sort((a, b) => b.count - a.count || at(a) - at(b));
}

/** The event's name from a question: without a closing question mark, at most 60 characters. */
export const pollEventName = (question: string) =>
  [...question.trim().replace(/[?？]+$/u, "")].slice(0, 60).join("");
