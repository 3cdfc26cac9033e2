import type { StoreHost } from "./storeHost";

/** The channel and newest message last seen on screen, so each is marked once. */
export interface ReadMarkMemory {
  key: string | null;
}

function without(counters: Record<string, number>, id: string) {
  if (!(id in counters)) return counters;
  const { [id]: _, ...rest } = counters;
  return rest;
}

/**
 * Whether a read mark for id would be older than or the same as the one already sent. Ids
 * are only compared by where they stand in the loaded list: they are opaque to the client.
 */
export function isAlreadyRead(
  ids: readonly string[],
  id: string,
  sent: string | undefined,
): boolean {
  if (sent === undefined) return false;
  if (sent === id) return true;
  const sentAt = ids.indexOf(sent);
  return sentAt >= 0 && sentAt >= ids.indexOf(id);
}

/**
 * While the chat is on screen, the open channel's newest message counts as read: its counters
 * go and the service is told, once per newer message. Runs inside every state change.
 */
export function checkReadMark(store: StoreHost, memory: ReadMarkMemory) {
  const { textChannelId: channel, messages } = store.view;
  const items = channel === null ? [] : (messages[channel]?.items ?? []);
  const newest = items.at(-1)?.id;
  const key =
    store.chatOnScreen && channel !== null && newest !== undefined
      ? `${channel} ${newest}`
      : null;
  if (key === memory.key) return;
  memory.key = key;
  if (key === null) return;
  const id = newest!;
  store.view = {
    ...store.view,
    unread: without(store.view.unread, channel!),
    mentions: without(store.view.mentions, channel!),
  };
  const ids = items.map((m) => m.id);
  if (isAlreadyRead(ids, id, store.readSent.get(channel!))) return;
  store.readSent.set(channel!, id);
  store.deps.api.markRead(channel!, id).catch(() => {
    // Forgotten, so the next read mark tries again.
    if (store.readSent.get(channel!) === id) store.readSent.delete(channel!);
  });
}
