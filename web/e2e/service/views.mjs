// Records as the client reads them, built from the service's own rows.

import { channelMentions } from "./mentions.mjs";
import { occupantsOf } from "./voiceRooms.mjs";

export function userSummary(user) {
  return {
    id: user.id,
    display_name: user.display_name,
    handle: user.handle,
    avatar_url: user.avatar_url,
    pelkin: user.pelkin,
    is_guest: user.is_guest,
    badge: null,
  };
}

export function meView(user) {
  const { is_guest, ...summary } = userSummary(user);
  return {
    ...summary,
    is_guest,
    handle_auto: false,
    handle_next_change_at: null,
    about: user.about,
    banner_url: null,
    banner_color: null,
    email: user.email,
    email_verified: user.email !== null,
    mail_enabled: true,
    steam: null,
    status: user.status ?? "online",
    status_since: user.status_since ?? null,
    activity: user.activity ?? null,
    auto_away: user.auto_away ?? true,
    dm_policy: "communities",
    friend_policy: "everyone",
    steam_visibility: "all",
    beta: user.beta ?? false,
    beta_welcome_seen: user.beta_welcome_seen ?? true,
  };
}

export function communityView(community) {
  const { id, name, owner_id, afk_channel_id, afk_timeout_minutes } = community;
  return {
    id,
    name,
    owner_id,
    afk_channel_id,
    afk_timeout_minutes,
    unread: 0,
    mentions: 0,
  };
}

export function channelView(channel, occupants = []) {
  return {
    ...channel,
    my_access: "full",
    voice: channel.kind === "voice" ? occupants : undefined,
  };
}

// An invisible user looks offline to everyone else.
export function presenceOf(state, userId) {
  const user = state.users.get(userId);
  const status = user?.status ?? "online";
  const online = state.online.has(userId) && status !== "invisible";
  return {
    presence: online ? status : "offline",
    presence_since: online ? (user?.status_since ?? null) : null,
    activity: online ? (user?.activity ?? null) : null,
    online,
  };
}

export function memberView(state, userId, membership) {
  return {
    user: userSummary(state.users.get(userId)),
    role: membership.role,
    roles: membership.roles,
    timeout_until: membership.timeout_until ?? null,
    voice_muted: false,
    ...presenceOf(state, userId),
  };
}

export function detailView(state, community) {
  return {
    community: communityView(community),
    channels: state
      .channelsOf(community.id)
      .map((channel) => channelView(channel, occupantsOf(state, channel.id))),
    roles: community.roles,
    presence: [...community.members.keys()].map((userId) => ({
      user_id: userId,
      community_id: community.id,
      ...presenceOf(state, userId),
    })),
    members_version: `v${community.membersVersion}`,
    member_count: community.members.size,
    unread: {},
    mentions: {},
  };
}

export function messageView(state, message) {
  const { author_id, ...rest } = message;
  return {
    ...rest,
    author: userSummary(state.users.get(author_id)),
    ...channelMentions(state, message),
    links: [],
  };
}
