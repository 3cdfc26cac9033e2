/** How long someone who stopped speaking stays in the row of people speaking now. */
export const RECENT_SPEAKER_MS = 6000;
export const RECENT_SPEAKERS_MAX = 5;

/** Notes the time of everyone speaking now into the record of last times heard. */
export function noteSpeakers(
  seen: ReadonlyMap<string, number>,
  speaking: readonly string[],
  now: number,
): Map<string, number> {
  const next = new Map(seen);
  for (const identity of speaking) next.set(identity, now);
  return next;
}

/** The people heard lately who are still here, most recent first. */
export function recentSpeakers(
  seen: ReadonlyMap<string, number>,
  present: readonly string[],
  now: number,
): string[] {
  const here = new Set(present);
  return [...seen]
    .filter(([id, at]) => here.has(id) && now - at < RECENT_SPEAKER_MS)
    .sort((a, b) => b[1] - a[1])
    .slice(0, RECENT_SPEAKERS_MAX)
    .map(([id]) => id);
}

/** When the next of the people heard lately who are still here runs out of time; null: none. */
export function nextRecentChange(
  seen: ReadonlyMap<string, number>,
  present: readonly string[],
  now: number,
): number | null {
  const here = new Set(present);
  let next: number | null = null;
  for (const [id, at] of seen) {
    const end = at + RECENT_SPEAKER_MS;
    if (here.has(id) && end > now && (next === null || end < next)) next = end;
  }
  return next;
}
