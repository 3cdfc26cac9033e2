import type { WhisperGrant } from "../../core/api/endpoints/communities";

/** One room of a whisper grant, checked. */
export interface WhisperRoom {
  room: string;
  token: string;
  url: string;
  /** Only these identities may hear; none given: everyone in the room. */
  listeners: string[] | null;
}

const isText = (value: unknown): value is string =>
  typeof value === "string" && value !== "";

const isAddress = (value: unknown): value is string =>
  isText(value) && /^wss?:\/\/[^\s]+$/.test(value);

/**
 * The usable rooms of a grant. A grant is the service's input: a room without a name or
 * token, with an address that is no media server's, or with listeners that are not a list of
 * identities is left out, and said so; nothing is connected for it.
 */
export function grantRooms(
  grant: WhisperGrant & { url?: unknown },
  warn: (room: unknown) => void,
): WhisperRoom[] {
  const rooms: WhisperRoom[] = [];
  const fallback = isAddress(grant.url) ? grant.url : null;
  for (const entry of Array.isArray(grant.rooms) ? grant.rooms : []) {
    const { room, token, url, listeners } = entry ?? {};
    const address = url === undefined ? fallback : isAddress(url) ? url : null;
    const heard =
      listeners === undefined
        ? null
        : Array.isArray(listeners) && listeners.every(isText)
          ? [...listeners]
          : undefined;
    if (!isText(room) || !isText(token) || !address || heard === undefined) {
      warn(entry?.room);
      continue;
    }
    rooms.push({ room, token, url: address, listeners: heard });
  }
  return rooms;
}
