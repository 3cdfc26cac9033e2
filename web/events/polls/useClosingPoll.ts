import { useEffect, useReducer } from "react";
import type { Poll } from "../../core/records/events";

// setTimeout holds at most about 24.8 days; a later deadline is re-armed on the way.
const LONGEST_WAIT_MS = 2 ** 31 - 1;

/** A poll past its deadline reads as closed, whether or not the service said so yet. */
export function pollClosedAt(poll: Poll, now: number): boolean {
  return (
    poll.closed ||
    (poll.closes_at !== null && Date.parse(poll.closes_at) <= now)
  );
}

/**
 * The poll as the card shows it: closed from its deadline on, re-rendered at that moment,
 * so no card keeps live buttons that the service would refuse.
 */
export function useClosingPoll(poll: Poll): Poll {
  const [wakes, wake] = useReducer((n: number) => n + 1, 0);
  const closed = pollClosedAt(poll, Date.now());
  const deadline = poll.closes_at;
  useEffect(() => {
    if (closed || deadline === null) return;
    const wait = Date.parse(deadline) - Date.now();
    const timer = setTimeout(
      wake,
      Math.min(Math.max(0, wait), LONGEST_WAIT_MS),
    );
    return () => clearTimeout(timer);
  }, [closed, deadline, wakes]);
  return closed && !poll.closed ? { ...poll, closed: true } : poll;
}
