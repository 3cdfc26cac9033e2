import type { RealtimeDeps } from "./realtimeTypes";

/**
 * A cache, with nothing shown from it: per community, the text channel its detail opened the
 * last time the community was opened afresh. Opening it again asks for that channel's newest
 * page beside the detail; the page is kept only when the detail opens the same channel.
 */
export const OPENING_CHANNELS_KEY = "pelk:opening-channels";
/** Communities remembered; the one remembered longest ago goes first. */
export const OPENING_CHANNELS_KEPT = 20;

type Deps = Pick<RealtimeDeps, "storage">;
/** [community id, channel id], oldest first. */
type Pairs = [string, string][];

const isPair = (v: unknown): v is [string, string] =>
  Array.isArray(v) &&
  v.length === 2 &&
  typeof v[0] === "string" &&
  typeof v[1] === "string";

function read(deps: Deps): Pairs {
  try {
    const parsed: unknown = JSON.parse(
      (deps.storage ?? localStorage).getItem(OPENING_CHANNELS_KEY) ?? "[]",
    );
    return Array.isArray(parsed) ? parsed.filter(isPair) : [];
  } catch {
    return [];
  }
}

const openingIn = (pairs: Pairs, communityId: string) =>
  pairs.find(([c]) => c === communityId)?.[1] ?? null;

/** The channel the community's detail opened last time, if remembered. */
export function rememberedOpening(
  deps: Deps,
  communityId: string,
): string | null {
  return openingIn(read(deps), communityId);
}

/** Remembers the channel a fresh opening of the community opens now (none forgets it). */
export function rememberOpening(
  deps: Deps,
  communityId: string,
  channelId: string | null,
): void {
  const known = read(deps);
  if (openingIn(known, communityId) === channelId) return;
  const others = known.filter(([c]) => c !== communityId);
  const next: Pairs =
    channelId === null ? others : [...others, [communityId, channelId]];
  try {
    (deps.storage ?? localStorage).setItem(
      OPENING_CHANNELS_KEY,
      JSON.stringify(next.slice(-OPENING_CHANNELS_KEPT)),
    );
  } catch {
    // Without storage the messages are asked for after the detail, as without the cache.
  }
}
