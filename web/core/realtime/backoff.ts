/** [from, to] ms of the wait before reconnect attempt n; the last range repeats. */
export const EVENTS_RECONNECT_DELAYS: readonly (readonly [number, number])[] = [
  [1000, 3000],
  [3000, 8000],
  [5000, 15000],
  [10000, 30000],
];

/** A whole number of ms drawn uniformly from the range of the attempt. */
export function backoffDelay(attempt: number, random = Math.random): number {
  const [from, to] =
    EVENTS_RECONNECT_DELAYS[
      Math.min(Math.max(attempt, 0), EVENTS_RECONNECT_DELAYS.length - 1)
    ];
  return from + Math.floor(random() * (to - from + 1));
}
