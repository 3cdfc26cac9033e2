import { isRecord, readJson, removeKey, writeKey } from "../settings/storage";

/** Whom the whisper key talks to, per community. */
export interface WhisperTarget {
  kind: "channel" | "role";
  id: string;
  name: string;
}

const keyOf = (communityId: string) => `pelk:whisper:${communityId}`;

/** The stored target of a community; anything unreadable counts as none. */
export function loadWhisperTarget(communityId: string): WhisperTarget | null {
  const stored = readJson(keyOf(communityId));
  if (!isRecord(stored)) return null;
  const { kind, id, name } = stored;
  if (kind !== "channel" && kind !== "role") return null;
  if (typeof id !== "string" || id === "" || typeof name !== "string")
    return null;
  return { kind, id, name };
}

export function storeWhisperTarget(
  communityId: string,
  target: WhisperTarget | null,
): void {
  if (target === null) removeKey(keyOf(communityId));
  else writeKey(keyOf(communityId), JSON.stringify(target));
}
