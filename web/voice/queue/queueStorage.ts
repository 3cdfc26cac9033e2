import type { ChannelRef } from "../../core/signedIn/features";
import { isRecord } from "../settings/storage";

// The queued channel survives a reload for the life of the browser tab, and only for the
// user who queued: session storage, read back as nothing when it is not what we wrote.

const QUEUE_KEY = "pelk:queue";

export interface QueueEntry {
  userId: string;
  channel: ChannelRef;
}

function session(): Storage | null {
  try {
    return window.sessionStorage;
  } catch {
    return null;
  }
}

function readChannel(value: unknown): ChannelRef | null {
  if (!isRecord(value)) return null;
  const { id, community_id, name } = value;
  if (typeof id !== "string" || id === "") return null;
  if (typeof community_id !== "string" || typeof name !== "string") return null;
  return { id, community_id, name };
}

/** The stored queue of this user, or null (another user's, a wrong shape, no storage). */
export function loadQueueEntry(userId: string): ChannelRef | null {
  try {
    const raw = session()?.getItem(QUEUE_KEY);
    if (raw === null || raw === undefined) return null;
    const stored = JSON.parse(raw) as unknown;
    if (!isRecord(stored) || stored.userId !== userId) return null;
    return readChannel(stored.channel);
  } catch {
    return null;
  }
}

/** Writes the entry, or removes it for null; storage failures are ignored. */
export function storeQueueEntry(entry: QueueEntry | null): void {
  try {
    const storage = session();
    if (entry === null) storage?.removeItem(QUEUE_KEY);
    else
      storage?.setItem(
        QUEUE_KEY,
        JSON.stringify({
          userId: entry.userId,
          channel: {
            id: entry.channel.id,
            community_id: entry.channel.community_id,
            name: entry.channel.name,
          },
        }),
      );
  } catch {
    // The queue still holds in memory for this page.
  }
}
