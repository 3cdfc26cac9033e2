/** Bar heights the meter plays while someone speaks and no live level is measured. */
export const SPEAKING_PATTERN = [2, 3, 4, 2, 3, 4, 2, 1] as const;
/** A live meter moves its history on at most this often. */
export const METER_STEP_MS = 70;
/** Levels missing in a row before a live meter gives up and plays the pattern. */
export const MISSING_LEVELS_MAX = 15;
const LIT_MIN = 0.02;

export type MeterState = "off" | "speaking" | "live";

/** The class of an unlit cell: the own tile's idle line and the marks of a shaky link. */
function restClass(
  r: number,
  c: number,
  rows: number,
  columns: number,
  state: MeterState,
  unstable: boolean,
): string {
  if (state === "live" && r === rows - 1 && c % 3 !== 2) return "cell is-live";
  if (unstable && (r * columns + c) % 7 === 3) return "cell is-loss";
  return "cell";
}

/** The pattern played without live levels; row 0 is the top. */
export function patternCell(
  r: number,
  c: number,
  rows: number,
  columns: number,
  state: MeterState,
  unstable: boolean,
): string {
  const height = rows - r;
  const lit =
    rows === 1
      ? c % 3 === 1
        ? 0
        : 1
      : Math.max(1, Math.round((SPEAKING_PATTERN[c % 8] * rows) / 4));
  if (state === "speaking" && lit >= height) return "cell is-lit";
  return restClass(r, c, rows, columns, state, unstable);
}

/** The animation delay of a lit pattern cell, so the columns do not pulse together. */
export const patternDelayMs = (r: number, c: number) =>
  (c * 113 + r * 57) % 420;

/** Distance of a column from the meter's centre. */
function centreDistance(c: number, columns: number): number {
  const half = Math.ceil(columns / 2);
  return c < half ? half - 1 - c : c - (columns - half);
}

/** One row: the cells nearer the centre than the decayed peak reaches. */
export function singleRowCell(
  c: number,
  columns: number,
  peak: number,
  state: MeterState,
  unstable: boolean,
): string {
  const half = Math.ceil(columns / 2);
  const reach = Math.max(1, Math.round(peak * half));
  if (state !== "off" && peak > LIT_MIN && centreDistance(c, columns) < reach)
    return "cell is-lit is-measured";
  return restClass(0, c, 1, columns, state, unstable);
}

/** Several rows: each column shows the history entry as far back as it is from the centre. */
export function historyCell(
  r: number,
  c: number,
  rows: number,
  columns: number,
  history: readonly number[],
  state: MeterState,
  unstable: boolean,
): string {
  const half = Math.ceil(columns / 2);
  const value = history[Math.min(centreDistance(c, columns), half - 1)] ?? 0;
  if (
    state !== "off" &&
    value > LIT_MIN &&
    Math.max(1, Math.round(value * rows)) >= rows - r
  )
    return "cell is-lit is-measured";
  return restClass(r, c, rows, columns, state, unstable);
}

/** The peak of a one-row meter after a new level. */
export const decayPeak = (level: number, peak: number) =>
  Math.max(level, peak * 0.82);
