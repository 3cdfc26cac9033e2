import { isRecord, readJson, removeKey, writeKey } from "./storage";

const REJOIN_KEY = "pelk:rejoin";
const REJOIN_MAX_AGE_MS = 600_000;

/** The voice channel to offer again after an update restart. */
export interface RejoinInfo {
  userId: string;
  communityId: string;
  channelId: string;
  channelName: string;
  /** Unix ms of writing. */
  at: number;
}

export function saveRejoin(
  info: Omit<RejoinInfo, "at">,
  now = Date.now(),
): void {
  writeKey(REJOIN_KEY, JSON.stringify({ ...info, at: now }));
}

export function loadRejoin(
  userId: string,
  now = Date.now(),
): RejoinInfo | null {
  const stored = readJson(REJOIN_KEY);
  if (!isRecord(stored) || stored.userId !== userId) return null;
  const { communityId, channelId, channelName, at } = stored;
  if (typeof channelId !== "string" || channelId === "") return null;
  if (typeof communityId !== "string" || typeof channelName !== "string")
    return null;
  if (typeof at !== "number" || now - at > REJOIN_MAX_AGE_MS) return null;
  return { userId, communityId, channelId, channelName, at };
}

export function clearRejoin(): void {
  removeKey(REJOIN_KEY);
}
