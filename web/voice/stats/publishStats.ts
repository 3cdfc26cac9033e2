import type { OwnStats } from "../engine/voiceState";

export interface PublishedStats extends OwnStats {
  t: number;
}

const MIN_GAP_MS = 15_000;

/** Loss in coarse steps; a move between them is worth telling the room. */
function lossBucket(pct: number | undefined) {
  if (pct === undefined || pct < 1) return 0;
  if (pct < 2) return 1;
  if (pct < 5) return 2;
  return 3;
}

const lossMoved = (before: number | undefined, now: number | undefined) =>
  (before === undefined) !== (now === undefined) ||
  lossBucket(before) !== lossBucket(now);

/** Whether our figures should be written to the room again. */
export function shouldPublishStats(
  stats: OwnStats,
  last: PublishedStats | null,
  now: number,
): boolean {
  if (stats.rttMs === undefined) return false;
  if (!last) return true;
  if (now - last.t < MIN_GAP_MS) return false;
  const before = last.rttMs;
  if (before === undefined) return true;
  const change = Math.abs(stats.rttMs - before);
  return (
    change >= 10 ||
    change >= before * 0.15 ||
    lossMoved(last.lossPct, stats.lossPct) ||
    lossMoved(last.inLossPct, stats.inLossPct)
  );
}
