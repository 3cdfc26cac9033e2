import { ApiError } from "../api/apiError";
import type { CommunityDetail, Member } from "../records/communities";
import { dropMessages, prefetchNewestPage } from "./channelMessages";
import { membersOf, mergeMembers } from "./members";
import { rememberOpening, rememberedOpening } from "./openingChannels";
import type { StoreHost } from "./storeHost";
import { applyVoiceEvent } from "./voiceOccupants";

export const MEMBERS_PAGE = 500;
export const MEMBERS_PAGE_GAP_MS = 50;

const wait = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

function heldNews(store: StoreHost) {
  return {
    left: store.heldLeft,
    presence: store.heldPresence,
    members: store.heldMembers,
  };
}

/** The open text channel survives a reload when it is still a channel the user may read. */
function keptTextChannel(detail: CommunityDetail, open: string | null) {
  const readable = detail.channels.filter(
    (c) => c.kind === "text" && c.my_access !== "view",
  );
  return readable.some((c) => c.id === open) ? open : (readable[0]?.id ?? null);
}

/**
 * A community opened afresh opens the channel its detail opened last time, most likely: that
 * channel's newest page is asked for beside the detail, unless it is loaded already.
 */
function expectedOpening(store: StoreHost, id: string): string | null {
  if (store.loadedCommunity === id) return null;
  const channel = rememberedOpening(store.deps, id);
  return channel !== null && !store.view.messages[channel] ? channel : null;
}

/** The page asked for beside the detail goes unless its channel is the open one. */
function letGoUnopened(store: StoreHost, channel: string | null) {
  if (channel !== null && channel !== store.view.textChannelId)
    dropMessages(store, channel);
}

export async function loadDetail(store: StoreHost, id: string) {
  const expected = expectedOpening(store, id);
  store.loadedCommunity = null;
  const generation = ++store.loadGeneration;
  store.heldLeft = new Set();
  store.heldPresence = new Map();
  store.heldMembers = new Map();
  if (expected !== null) void prefetchNewestPage(store, expected);
  let answer: CommunityDetail;
  try {
    answer = await store.deps.api.community(id);
  } catch (error) {
    letGoUnopened(store, expected);
    if (store.view.selectedId !== id) return;
    if (error instanceof ApiError && error.status === 404) {
      store.select(null);
      void store.refreshCommunities();
    } else store.reportError(error);
    return;
  }
  if (store.view.selectedId !== id || generation !== store.loadGeneration)
    return letGoUnopened(store, expected);
  const held = store.heldVoice.filter((e) => e.data.community_id === id);
  store.heldVoice = [];
  store.loadedCommunity = id;

  const duringLoad = store.heldPresence;
  store.heldPresence = new Map(
    (answer.presence ?? []).map((p) => [p.user_id, p]),
  );
  for (const [userId, update] of duringLoad)
    store.heldPresence.set(userId, update);

  const cached = store.memberCache.get(id, answer.members_version);
  const {
    presence: _presence,
    members_version: version,
    members: _ignored,
    ...rest
  } = answer;
  let detail: CommunityDetail = {
    ...rest,
    presence: [],
    members_version: version,
    channels: [...answer.channels]
      .map((c) => ({ ...c, voice: c.voice ?? [] }))
      .sort((a, b) => a.position - b.position),
    members: cached ? mergeMembers([], cached, heldNews(store)) : [],
    members_complete: cached !== null,
  };
  const now = Date.now();
  for (const event of held)
    detail = applyVoiceEvent(detail, event.type, event.data, now);
  store.set({
    detail,
    unread: answer.unread ?? {},
    mentions: answer.mentions ?? {},
    textChannelId: keptTextChannel(detail, store.view.textChannelId),
  });
  rememberOpening(store.deps, id, keptTextChannel(detail, null));
  letGoUnopened(store, expected);
  store.sendView();
  const open = store.view.textChannelId;
  if (open !== null && !store.view.messages[open]) store.openTextChannel(open);
  if (!cached) void pageMembers(store, id, generation, version);
}

/** Pages the member list in; a newer load, or any failure, ends it quietly. */
export async function pageMembers(
  store: StoreHost,
  id: string,
  generation: number,
  firstVersion: string,
) {
  let version = firstVersion;
  let cacheable = true;
  let after: string | undefined;
  const received: Member[] = [];
  try {
    for (let first = true; ; first = false) {
      const page = await store.deps.api.communityMembers(id, version, after);
      if (store.loadGeneration !== generation) return;
      if (page.version !== version) {
        // A list that changed between pages is only whole when it changed before the first.
        cacheable = first;
        version = page.version;
      }
      received.push(...page.members);
      const detail = store.view.detail;
      const complete = page.members.length < MEMBERS_PAGE;
      if (detail && detail.community.id === id)
        store.set({
          detail: {
            ...detail,
            members: mergeMembers(
              membersOf(detail),
              page.members,
              heldNews(store),
            ),
            members_complete: complete || detail.members_complete,
          },
        });
      if (complete) {
        if (cacheable) store.memberCache.put(id, version, received);
        return;
      }
      after = page.members.at(-1)?.user.id;
      await wait(MEMBERS_PAGE_GAP_MS);
      if (store.loadGeneration !== generation) return;
    }
  } catch {
    // The list stays incomplete; the next load starts over.
  }
}
