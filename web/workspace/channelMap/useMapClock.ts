import { useEffect, useMemo, useState } from "react";
import type { CommunityDetail } from "../../core/records/communities";
import { FRESH_OCCUPANT_MS } from "./mapOccupants";

// Longer waits are made in steps: a timer cannot be set further ahead than about 24 days.
const LONGEST_WAIT_MS = 3_600_000;

/** When the next of the map's time-bound marks runs out: a join's "coming", a timeout. */
function nextDeadline(detail: CommunityDetail, now: number): number {
  const ends = [
    ...detail.channels.flatMap((channel) =>
      (channel.voice ?? []).map((o) =>
        o.joined === undefined ? NaN : o.joined + FRESH_OCCUPANT_MS,
      ),
    ),
    ...(detail.members ?? []).map((m) =>
      m.timeout_until ? Date.parse(m.timeout_until) : NaN,
    ),
  ].filter((end) => end > now);
  return ends.length > 0 ? Math.min(...ends) : Infinity;
}

/**
 * The moment the channel map reads its time-bound marks at: taken when the community's data
 * changes and again when the next mark runs out, so the map renders for those and for nothing
 * else of the clock.
 */
export function useMapClock(detail: CommunityDetail | null): number {
  const [tick, setTick] = useState(0);
  // Read again when the community's data changes or the timer below ran out (`tick`).
  const now = useMemo(() => Date.now(), [detail, tick]);
  const next = detail ? nextDeadline(detail, now) : Infinity;
  useEffect(() => {
    if (next === Infinity) return;
    const timer = setTimeout(
      () => setTick((n) => n + 1),
      Math.min(next - now, LONGEST_WAIT_MS),
    );
    return () => clearTimeout(timer);
  }, [next, now]);
  return now;
}
