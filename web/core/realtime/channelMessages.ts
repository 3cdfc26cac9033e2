import type { Message } from "../records/messages";
import type { MessagesEntry } from "./realtimeTypes";
import type { StoreHost } from "./storeHost";

export const MESSAGES_PAGE = 50;
/**
 * How many of a channel's newest messages stay loaded once news pushes it past the bound
 * (the bound is a page more, so the oldest go a page at a time) while its chat is on screen.
 * Older ones come back through the older pages, so a day in one channel costs what an hour
 * does.
 */
export const MESSAGES_KEPT = 300;
/**
 * The same for a channel whose chat is not on screen (another channel's, or the open one's
 * behind a voice room or a hidden window): it shows up again at its newest message, as a
 * channel opened afresh does, so only the newest page need stay.
 */
export const MESSAGES_KEPT_UNSEEN = MESSAGES_PAGE;

/**
 * Lets go of the oldest messages past the bound, unless the reader of the open channel is
 * scrolled up among them.
 */
function bounded<T extends Pick<MessagesEntry, "items" | "hasMore">>(
  store: StoreHost,
  id: string,
  entry: T,
): T {
  const open = id === store.view.textChannelId;
  if (open && store.readingBack) return entry;
  const kept =
    open && store.chatOnScreen ? MESSAGES_KEPT : MESSAGES_KEPT_UNSEEN;
  if (entry.items.length <= kept + MESSAGES_PAGE) return entry;
  return { ...entry, items: entry.items.slice(-kept), hasMore: true };
}

function putEntry(
  store: StoreHost,
  id: string,
  change: (entry: MessagesEntry | undefined) => MessagesEntry,
) {
  const messages = store.view.messages;
  store.set({ messages: { ...messages, [id]: change(messages[id]) } });
}

/**
 * Lays a fresh newest page over what is loaded. Older pages stay when the page joins on to
 * them; when it does not (more news than a page), the page starts over on its own.
 */
export function mergeNewestPage(
  entry: MessagesEntry | undefined,
  page: Message[],
): Pick<MessagesEntry, "items" | "hasMore"> {
  const fresh = { items: page, hasMore: page.length === MESSAGES_PAGE };
  if (!entry || page.length === 0) return fresh;
  const joinAt = entry.items.findIndex((m) => m.id === page[0].id);
  if (joinAt < 0) return fresh;
  return {
    items: [...entry.items.slice(0, joinAt), ...page],
    hasMore: entry.hasMore,
  };
}

/** Asks for a channel's newest page and lays it over what is loaded; a failure is thrown. */
async function fetchNewestPage(store: StoreHost, id: string) {
  putEntry(store, id, (entry) => ({
    items: entry?.items ?? [],
    hasMore: entry?.hasMore ?? false,
    loading: true,
  }));
  const page = await store.deps.api.messages(id);
  // Dropped meanwhile (news for a channel not open): the next opening loads afresh.
  if (!store.view.messages[id]) return;
  putEntry(store, id, (entry) => ({
    ...bounded(store, id, mergeNewestPage(entry, page)),
    loading: false,
  }));
}

export async function loadNewestPage(store: StoreHost, id: string) {
  try {
    await fetchNewestPage(store, id);
  } catch (error) {
    putEntry(store, id, (entry) => ({
      items: entry?.items ?? [],
      hasMore: entry?.hasMore ?? false,
      loading: false,
    }));
    store.reportError(error);
  }
}

/**
 * Asks for the newest page of the channel a detail on its way is expected to open, beside
 * that detail; nothing shows it until the channel opens. A failure says nothing: the page is
 * let go, or asked for the usual way when its channel has opened meanwhile.
 */
export async function prefetchNewestPage(store: StoreHost, id: string) {
  try {
    await fetchNewestPage(store, id);
  } catch {
    if (!store.view.messages[id]) return;
    if (store.view.textChannelId === id) void loadNewestPage(store, id);
    else dropMessages(store, id);
  }
}

export async function loadOlderPage(store: StoreHost, id: string) {
  const entry = store.view.messages[id];
  if (!entry || entry.loading || !entry.hasMore) return;
  const oldest = entry.items[0];
  putEntry(store, id, (e) => ({ ...e!, loading: true }));
  try {
    const page = await store.deps.api.messages(id, oldest?.id);
    // Dropped meanwhile (news for a channel not open): the next opening loads afresh.
    if (!store.view.messages[id]) return;
    putEntry(store, id, (e) => {
      const known = new Set(e?.items.map((m) => m.id));
      return {
        items: [...page.filter((m) => !known.has(m.id)), ...(e?.items ?? [])],
        hasMore: page.length === MESSAGES_PAGE,
        loading: false,
      };
    });
  } catch (error) {
    if (store.view.messages[id])
      putEntry(store, id, (e) => ({ ...e!, loading: false }));
    store.reportError(error);
  }
}

/**
 * Adds a message to a channel already loaded; an unloaded channel is left for its first load.
 * The channel keeps its newest messages within the bound.
 */
export function appendMessage(store: StoreHost, message: Message): void {
  const id = message.channel_id;
  const entry = store.view.messages[id];
  if (!entry || entry.items.some((m) => m.id === message.id)) return;
  putEntry(store, id, (e) =>
    bounded(store, id, { ...e!, items: [...e!.items, message] }),
  );
}

/** Forgets a channel's loaded messages, so opening it loads afresh. */
export function dropMessages(store: StoreHost, id: string): void {
  if (!(id in store.view.messages)) return;
  const { [id]: _, ...rest } = store.view.messages;
  store.set({ messages: rest });
}
