import type {
  Channel,
  Community,
  CommunityDetail,
  Member,
  PresenceUpdate,
} from "../records/communities";
import type { Message } from "../records/messages";
import { appendMessage, dropMessages, loadNewestPage } from "./channelMessages";
import { membersOf } from "./members";
import { withPresence } from "./presence";
import type { StoreHost } from "./storeHost";
import type { SocketEvent, VoiceAction, VoiceActionKind } from "./socketEvent";
import { applyVoiceEvent, VOICE_EVENT_TYPES } from "./voiceOccupants";

export const HELD_VOICE_LIMIT = 200;

type Data = Record<string, unknown>;
type Handler = (store: StoreHost, data: Data) => void;

const text = (value: unknown): string | null =>
  typeof value === "string" ? value : null;

function bump(counters: Record<string, number>, id: string, by: number) {
  return { ...counters, [id]: (counters[id] ?? 0) + by };
}

function bumpListEntry(
  store: StoreHost,
  communityId: unknown,
  unread: number,
  mentions: number,
) {
  const list = store.view.communities;
  if (!list || !list.some((c) => c.id === communityId)) return;
  store.set({
    communities: list.map((c) =>
      c.id === communityId
        ? {
            ...c,
            unread: (c.unread ?? 0) + unread,
            mentions: (c.mentions ?? 0) + mentions,
          }
        : c,
    ),
  });
}

function patchDetail(
  store: StoreHost,
  change: (detail: CommunityDetail) => CommunityDetail,
) {
  const detail = store.view.detail;
  if (detail) store.set({ detail: change(detail) });
}

function sortedChannels(channels: Channel[]): Channel[] {
  return [...channels].sort((a, b) => a.position - b.position);
}

function communityGone(store: StoreHost, data: Data) {
  void store.refreshCommunities();
  if (store.isSelected(data.community_id)) store.select(null);
}

const VOICE_ACTIONS: Record<string, VoiceActionKind> = {
  "voice.move": "move",
  "voice.disconnected": "disconnect",
  "party.invite": "partyInvite",
  "voice.relocate": "relocate",
};

function voiceAction(kind: VoiceActionKind): Handler {
  return (store, data) => {
    const action: VoiceAction = {
      action: kind,
      communityId: text(data.community_id),
      channelId: text(data.channel_id),
      channelName: text(data.channel_name),
      by: text(data.by),
      byId: text(data.by_id),
      reason: text(data.reason),
      fromChannelId: text(data.from_channel_id),
      fromChannelName: text(data.from_channel_name),
    };
    store.deliverNews(() => store.deps.onVoiceAction(action));
  };
}

function replaceMember(store: StoreHost, member: Member, toEnd: boolean) {
  const id = member.user.id;
  store.heldMembers.set(id, member);
  if (!toEnd) {
    patchDetail(store, (d) => ({
      ...d,
      members: membersOf(d).map((m) => (m.user.id === id ? member : m)),
    }));
    return;
  }
  store.heldPresence.delete(id);
  store.heldLeft.delete(id);
  patchDetail(store, (d) => {
    const listed = membersOf(d).some((m) => m.user.id === id);
    return {
      ...d,
      members: [...membersOf(d).filter((m) => m.user.id !== id), member],
      member_count:
        d.member_count !== undefined && !listed
          ? d.member_count + 1
          : d.member_count,
    };
  });
}

/** Events applied whichever community they belong to. */
const ANY_COMMUNITY: Record<string, Handler> = {
  view(store, data) {
    store.viewAck = true;
    const community = text(data.community_id);
    const pending = store.pendingView;
    if (pending && pending.community === community) {
      store.pendingView = null;
      pending.resolve();
    }
  },
  unread(store, data) {
    const channel = text(data.channel_id);
    if (channel === null) return;
    const count = typeof data.messages === "number" ? data.messages : 0;
    if (channel === store.view.textChannelId) {
      void loadNewestPage(store, channel);
      if (store.chatOnScreen) return;
    } else dropMessages(store, channel);
    if (store.isSelected(data.community_id))
      store.set({ unread: bump(store.view.unread, channel, count) });
    else bumpListEntry(store, data.community_id, count, 0);
  },
  "voice.lag"(store, data) {
    const action: VoiceAction = {
      action: "lag",
      communityId: text(data.community_id),
      channelId: text(data.channel_id),
      votes: Number(data.votes ?? 0),
      needed: Number(data.needed ?? 0),
    };
    store.deliverNews(() => store.deps.onVoiceAction(action));
  },
  ...Object.fromEntries(
    Object.entries(VOICE_ACTIONS).map(([type, kind]) => [
      type,
      voiceAction(kind),
    ]),
  ),
  "message.created"(store, data) {
    const message = data as unknown as Message;
    appendMessage(store, message);
    const mine = message.author?.id === store.deps.userId;
    const onScreen =
      message.channel_id === store.view.textChannelId && store.chatOnScreen;
    if (mine || onScreen) return;
    const mention =
      message.mention_everyone === true ||
      (message.mentions ?? []).includes(store.deps.userId);
    if (store.isSelected(message.community_id)) {
      const { unread, mentions } = store.view;
      store.set({
        unread: bump(unread, message.channel_id, 1),
        mentions: mention ? bump(mentions, message.channel_id, 1) : mentions,
      });
    } else bumpListEntry(store, message.community_id, 1, mention ? 1 : 0);
  },
  "community.deleted": communityGone,
  "community.updated"(store, data) {
    const change: Partial<Community> = {};
    if (typeof data.name === "string") change.name = data.name;
    if ("afk_channel_id" in data) {
      change.afk_channel_id = text(data.afk_channel_id);
      change.afk_timeout_minutes = Number(data.afk_timeout_minutes ?? 0);
    }
    const list = store.view.communities;
    if (list)
      store.set({
        communities: list.map((c) =>
          c.id === data.community_id ? { ...c, ...change } : c,
        ),
      });
    if (store.isSelected(data.community_id))
      patchDetail(store, (d) => ({
        ...d,
        community: { ...d.community, ...change },
      }));
  },
};

/** Events applied only to the selected community. */
const SELECTED_COMMUNITY: Record<string, Handler> = {
  "channels.changed": (store) => store.reloadDetail(),
  "roles.updated"(store, data) {
    if (Array.isArray(data.roles))
      patchDetail(store, (d) => ({
        ...d,
        roles: data.roles as typeof d.roles,
      }));
    store.reloadDetail();
  },
  "member.left"(store, data) {
    const id = text(data.user_id);
    if (id === null) return;
    store.heldLeft.add(id);
    // The count covers members not paged in yet, so it drops whether or not one was listed.
    patchDetail(store, (d) => ({
      ...d,
      members: membersOf(d).filter((m) => m.user.id !== id),
      member_count:
        d.member_count !== undefined
          ? Math.max(0, d.member_count - 1)
          : d.member_count,
    }));
  },
  presence(store, data) {
    const update = data as unknown as PresenceUpdate;
    store.heldPresence.set(update.user_id, update);
    patchDetail(store, (d) => ({
      ...d,
      members: membersOf(d).map((m) =>
        m.user.id === update.user_id ? withPresence(m, update) : m,
      ),
    }));
  },
  "member.joined": (store, data) =>
    replaceMember(store, data as unknown as Member, true),
  "member.updated"(store, data) {
    const member = data as unknown as Member;
    replaceMember(store, member, false);
    if (member.user?.id === store.deps.userId) store.reloadDetail();
  },
  "channel.created"(store, data) {
    store.addChannel(data as unknown as Channel);
  },
  "channel.updated"(store, data) {
    const channel = data as unknown as Channel;
    patchDetail(store, (d) => ({
      ...d,
      channels: sortedChannels(
        d.channels.map((c) =>
          c.id === channel.id ? { ...c, ...channel, voice: c.voice } : c,
        ),
      ),
    }));
  },
  "channel.deleted"(store, data) {
    patchDetail(store, (d) => ({
      ...d,
      channels: d.channels.filter((c) => c.id !== data.id),
    }));
  },
  ...Object.fromEntries(
    VOICE_EVENT_TYPES.map((type) => [
      type,
      (store: StoreHost, data: Data) => {
        if (store.loadedCommunity !== data.community_id) {
          if (store.heldVoice.length < HELD_VOICE_LIMIT)
            store.heldVoice.push({ type, data });
          return;
        }
        patchDetail(store, (d) => applyVoiceEvent(d, type, data, Date.now()));
      },
    ]),
  ),
};

/** The core's own reading of a server event; subscribers see it afterwards. */
export function applyCoreEvent(store: StoreHost, event: SocketEvent): void {
  const { type, data } = event;
  if (type === "member.left" && data.user_id === store.deps.userId)
    return communityGone(store, data);
  // The type is the service's word: "constructor" or "__proto__" must not find a handler.
  if (Object.hasOwn(ANY_COMMUNITY, type))
    return ANY_COMMUNITY[type](store, data);
  if (!store.isSelected(data.community_id)) return;
  if (Object.hasOwn(SELECTED_COMMUNITY, type))
    SELECTED_COMMUNITY[type](store, data);
}
