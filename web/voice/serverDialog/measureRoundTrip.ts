import { probeMediaServer } from "../failover/probeMediaServer";

const PROBES = 3;

/**
 * How fast a media server answers from here: the best of up to three probes in whole ms,
 * stopping at the first failure; null when even the first one fails.
 */
export async function measureRoundTrip(
  address: string,
  probe: (address: string) => Promise<boolean> = probeMediaServer,
  now: () => number = () => performance.now(),
): Promise<number | null> {
  let best: number | null = null;
  for (let i = 0; i < PROBES; i += 1) {
    const start = now();
    if (!(await probe(address))) break;
    const ms = Math.round(now() - start);
    best = best === null ? ms : Math.min(best, ms);
  }
  return best;
}
