const QUARTER = 15;
const DAY_MIN = 24 * 60;

/** 00:00 … 23:45, a quarter of an hour apart, as minutes of the day. */
export const TIME_CHOICES: readonly number[] = Array.from(
  { length: DAY_MIN / QUARTER },
  (_, i) => i * QUARTER,
);

/** The quarter hour after (or before) the time taken to its nearest quarter, round the clock. */
export function stepQuarter(minutes: number, direction: 1 | -1): number {
  const nearest = Math.round(minutes / QUARTER) * QUARTER;
  return (((nearest + direction * QUARTER) % DAY_MIN) + DAY_MIN) % DAY_MIN;
}

const two = (n: number) => String(n).padStart(2, "0");

export const minutesText = (minutes: number) =>
  `${two(Math.floor(minutes / 60))}:${two(minutes % 60)}`;
