// Records as the client reads them, built from the service's own rows.

import { featuredBadgeOf } from "./featuredBadges.mjs";
import { idleSinceOf } from "./idleness.mjs";
import { linksIn } from "./linkVerdicts.mjs";
import { phishingDomains } from "./phishingBase.mjs";
import { accessRulesOf, channelRights, holds } from "./permissions.mjs";
import { countsOf } from "./unread.mjs";
import { occupantsOf } from "./roomOccupants.mjs";

export function userSummary(user) {
  return {
    id: user.id,
    display_name: user.display_name,
    handle: user.handle,
    avatar_url: user.avatar_url,
    pelkin: user.pelkin,
    is_guest: user.is_guest,
    badge: featuredBadgeOf(user),
  };
}

export function meView(user) {
  const { is_guest, ...summary } = userSummary(user);
  return {
    ...summary,
    is_guest,
    handle_auto: user.handle_auto ?? false,
    handle_next_change_at: user.handle_next_change_at ?? null,
    about: user.about,
    banner_url: user.banner_url ?? null,
    banner_color: user.banner_color ?? null,
    email: user.email,
    // Seeded accounts count as confirmed; a registered or changed address waits for its code.
    email_verified: user.email !== null && (user.email_verified ?? true),
    mail_enabled: true,
    steam: user.steam ?? null,
    status: user.status ?? "online",
    status_since: user.status_since ?? null,
    activity: user.activity ?? null,
    auto_away: user.auto_away ?? true,
    dm_policy: user.dm_policy ?? "communities",
    friend_policy: user.friend_policy ?? "everyone",
    steam_visibility: user.steam_visibility ?? "all",
    beta: user.beta ?? false,
    beta_welcome_seen: user.beta_welcome_seen ?? true,
  };
}

const sum = (counters) =>
  Object.values(counters).reduce((total, n) => total + n, 0);

/** A community list entry, with the user's unread messages and mentions in it. */
export function communityView(state, community, userId) {
  const { id, name, owner_id, afk_channel_id, afk_timeout_minutes } = community;
  const counts = countsOf(state, community, userId);
  return {
    id,
    name,
    owner_id,
    afk_channel_id,
    afk_timeout_minutes,
    unread: sum(counts.unread),
    mentions: sum(counts.mentions),
  };
}

/** "view" (sees it only), "listen" (enters or reads) or "full", from the rights inside it. */
function accessOf(channel, rights) {
  const [enter, talk] =
    channel.kind === "voice"
      ? ["connect", "speak"]
      : ["read_messages", "send_messages"];
  if (!holds(rights, enter)) return "view";
  return holds(rights, talk) ? "full" : "listen";
}

/** Whether the user sees the channel at all. */
export const seesChannel = (state, channel, userId) =>
  holds(channelRights(state, channel, userId), "view_channel");

/** A channel as one user reads it: their access and, for voice, who is in its room. */
export function channelView(state, channel, userId) {
  return {
    ...channel,
    my_access: accessOf(channel, channelRights(state, channel, userId)),
    restricted: accessRulesOf(state, channel.id).length > 0,
    voice:
      channel.kind === "voice" ? occupantsOf(state, channel.id) : undefined,
  };
}

// An invisible user looks offline to everyone else; an online one who left the computer
// looks away unless they turned that off; an activity past its end is gone.
export function presenceOf(state, userId) {
  const user = state.users.get(userId);
  const status = user?.status ?? "online";
  const online = state.online.has(userId) && status !== "invisible";
  const idleSince = idleSinceOf(state, userId);
  const away =
    status === "online" && user?.auto_away !== false && idleSince !== null;
  return {
    presence: online ? (away ? "away" : status) : "offline",
    presence_since: online
      ? away
        ? new Date(idleSince).toISOString()
        : (user?.status_since ?? null)
      : null,
    activity: online ? liveActivity(user?.activity) : null,
    online,
  };
}

function liveActivity(activity) {
  if (!activity?.until) return activity ?? null;
  return Date.parse(activity.until) > Date.now() ? activity : null;
}

export function memberView(state, userId, membership) {
  return {
    user: userSummary(state.users.get(userId)),
    role: membership.role,
    roles: membership.roles,
    timeout_until: membership.timeout_until ?? null,
    voice_muted: membership.voice_muted ?? false,
    ...presenceOf(state, userId),
  };
}

/**
 * Roles as a community lists them: the highest position first, the system roles (member and
 * guest, at the bottom of every ladder) last.
 */
export function rolesInOrder(roles) {
  return [...roles].sort(
    (a, b) =>
      Number(Boolean(a.system)) - Number(Boolean(b.system)) ||
      b.position - a.position,
  );
}

/** The community as one member opens it: only the channels they see, their counters. */
export function detailView(state, community, userId) {
  return {
    community: communityView(state, community, userId),
    channels: state
      .channelsOf(community.id)
      .filter((channel) => seesChannel(state, channel, userId))
      .map((channel) => channelView(state, channel, userId)),
    roles: rolesInOrder(community.roles),
    presence: [...community.members.keys()].map((userId) => ({
      user_id: userId,
      community_id: community.id,
      ...presenceOf(state, userId),
    })),
    members_version: `v${community.membersVersion}`,
    member_count: community.members.size,
    ...countsOf(state, community, userId),
  };
}

export function messageView(state, message) {
  const { author_id, ...rest } = message;
  return {
    mentions: [],
    mention_everyone: false,
    ...rest,
    author: userSummary(state.users.get(author_id)),
    links: linksIn(message.body, phishingDomains(state)),
  };
}
