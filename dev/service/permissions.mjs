import { fail } from "./http.mjs";

// The service's own rights check: roles give bits, the owner holds all, ranks decide who may
// act on whom, and a channel's access rules reshape the channel bits per role. The client
// computes the same answers only to decide what to show.

const bit = (n) => 1 << n;

/** One bit a right, 28 in all; the client's table must be the same. */
export const BITS = {
  manage_community: bit(0),
  manage_channels: bit(1),
  manage_roles: bit(2),
  manage_badges: bit(3),
  view_audit_log: bit(4),
  create_invites: bit(5),
  assign_roles: bit(6),
  kick_members: bit(7),
  ban_members: bit(8),
  timeout_members: bit(9),
  connect: bit(10),
  speak: bit(11),
  video: bit(12),
  priority_speaker: bit(13),
  mute_members: bit(14),
  move_members: bit(15),
  create_party: bit(16),
  split_teams: bit(17),
  read_messages: bit(18),
  send_messages: bit(19),
  attach_files: bit(20),
  manage_messages: bit(21),
  mention_everyone: bit(22),
  view_channel: bit(23),
  join_queue: bit(24),
  ready_check: bit(25),
  create_events: bit(26),
  manage_events: bit(27),
};

const maskOf = (...keys) => keys.reduce((mask, key) => mask | BITS[key], 0);

export const ALL = Object.values(BITS).reduce((mask, b) => mask | b, 0);
const TIMEOUT_KEEPS = maskOf("view_channel", "connect", "read_messages");
/** The bits a channel access rule acts on; every other bit comes from the roles. */
const CHANNEL_BITS = maskOf(
  "view_channel",
  "connect",
  "speak",
  "video",
  "read_messages",
  "send_messages",
  "attach_files",
);
const GUEST = maskOf(
  "view_channel",
  "connect",
  "speak",
  "read_messages",
  "send_messages",
);
const LEGACY = {
  guest: GUEST,
  member:
    GUEST | maskOf("create_invites", "video", "create_party", "attach_files"),
  admin: ALL & ~BITS.manage_community,
  owner: ALL,
};
const LEGACY_RANK = { owner: 1 << 30, admin: 30, member: 10, guest: 0 };

/** level -> [granted, denied]; a level outside this table ("custom") takes no part. */
const LEVEL_MASKS = {
  hidden: [0, CHANNEL_BITS],
  view: [BITS.view_channel, CHANNEL_BITS & ~BITS.view_channel],
  listen: [TIMEOUT_KEEPS, CHANNEL_BITS & ~TIMEOUT_KEEPS],
  full: [GUEST, 0],
};

export const NO_RIGHT_TEXT = "Недостаточно прав";
export const RANK_TEXT = "Можно только с теми, кто младше вас по роли";

function isOwner(community, userId) {
  const membership = community.members.get(userId);
  return community.owner_id === userId || membership?.role === "owner";
}

function rolesOf(community, membership) {
  return community.roles.filter((r) => membership.roles.includes(r.id));
}

function timedOut(membership) {
  return (
    membership.timeout_until != null &&
    Date.parse(membership.timeout_until) > Date.now()
  );
}

export function permissionsOf(community, userId) {
  const membership = community.members.get(userId);
  if (!membership) return 0;
  if (isOwner(community, userId)) return ALL;
  if (community.roles.length === 0) return LEGACY[membership.role] ?? 0;
  const mask = rolesOf(community, membership).reduce(
    (acc, r) => acc | r.permissions,
    0,
  );
  return timedOut(membership) ? mask & TIMEOUT_KEEPS : mask;
}

export function rankOf(community, userId) {
  const membership = community.members.get(userId);
  if (!membership) return -1;
  if (isOwner(community, userId)) return 1 << 30;
  if (community.roles.length === 0) return LEGACY_RANK[membership.role] ?? -1;
  return rolesOf(community, membership).reduce(
    (rank, r) => Math.max(rank, r.position),
    -1,
  );
}

/** The access rules of a channel ({role_id, level}); none means "as in the community". */
export function accessRulesOf(state, channelId) {
  return state.channelAccess.get(channelId) ?? [];
}

/**
 * The user's rights inside one channel: the community's bits, with the channel bits taken
 * from the rules of the user's roles (the most generous rule wins). Owners and channel
 * managers are above the rules. Every route that reads or writes in a channel asks this.
 */
export function channelRights(state, channel, userId) {
  const community = state.communities.get(channel.community_id);
  if (!community) return 0;
  const base = permissionsOf(community, userId);
  const membership = community.members.get(userId);
  const rules = accessRulesOf(state, channel.id);
  if (
    !membership ||
    rules.length === 0 ||
    isOwner(community, userId) ||
    (base & BITS.manage_channels) !== 0
  )
    return base;
  const mine = rules.filter(
    (rule) =>
      membership.roles.includes(rule.role_id) &&
      Object.hasOwn(LEVEL_MASKS, rule.level),
  );
  if (mine.length === 0) return base;
  const acc = mine.reduce((bits, rule) => {
    const [granted, denied] = LEVEL_MASKS[rule.level];
    return bits | (base & ~denied) | granted;
  }, 0);
  const result = (base & ~CHANNEL_BITS) | (acc & CHANNEL_BITS);
  return timedOut(membership)
    ? result & ~(CHANNEL_BITS & ~TIMEOUT_KEEPS)
    : result;
}

export const holds = (mask, key) => (mask & BITS[key]) !== 0;

/** Whether the user sees a channel and may read it. */
export function mayRead(state, channel, userId) {
  const rights = channelRights(state, channel, userId);
  return holds(rights, "view_channel") && holds(rights, "read_messages");
}

/** Members who may read a text channel: only they hear its messages, typing and mentions. */
export function readersOf(state, channel) {
  const community = state.communities.get(channel.community_id);
  if (!community) return [];
  return [...community.members.keys()].filter((id) =>
    mayRead(state, channel, id),
  );
}

/** Refuses with 403 unless the user holds the right. */
export function requireRight(community, userId, key) {
  if (!holds(permissionsOf(community, userId), key))
    throw fail(403, NO_RIGHT_TEXT);
}

/** Refuses with 403 unless the actor holds the right and outranks the target. */
export function requireOver(community, actorId, targetId, key) {
  requireRight(community, actorId, key);
  if (rankOf(community, actorId) <= rankOf(community, targetId))
    throw fail(403, RANK_TEXT);
}
