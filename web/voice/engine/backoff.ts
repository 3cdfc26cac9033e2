/** A delay range in ms: [low, high]. */
export type DelayRange = readonly [number, number];

/** A delay drawn uniformly from the range, to the nearest whole ms. */
export function drawInRange(range: DelayRange, random: () => number): number {
  const [low, high] = range;
  return Math.round(low + random() * (high - low));
}

/** The delay for an attempt; attempts past the table keep its last range. */
export function backoffDelay(
  ranges: readonly DelayRange[],
  attempt: number,
  random: () => number = Math.random,
): number {
  const index = Math.min(Math.max(attempt, 0), ranges.length - 1);
  return drawInRange(ranges[index], random);
}
