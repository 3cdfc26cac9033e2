/** A meter falls slowly so a short dip between words does not make it flicker. */
export const METER_FALL_DB = 3;

export function fallingLevel(next: number, previous: number): number {
  return Math.max(next, previous - METER_FALL_DB);
}

/** Share 0 .. 100 of a bar spanning `spanDb` from −80 dB. */
export function meterPercent(db: number, spanDb: number): number {
  return Math.min(100, Math.max(0, ((db + 80) / spanDb) * 100));
}
