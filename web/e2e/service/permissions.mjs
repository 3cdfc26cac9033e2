import { fail } from "./http.mjs";

// The service's own rights check: roles give bits, the owner holds all, ranks decide who may
// act on whom. The client only mirrors this to decide what to show.

const bit = (n) => 1 << n;

export const BITS = {
  manage_community: bit(0),
  manage_channels: bit(1),
  manage_roles: bit(2),
  create_invites: bit(5),
  assign_roles: bit(6),
  kick_members: bit(7),
  ban_members: bit(8),
  timeout_members: bit(9),
  connect: bit(10),
  speak: bit(11),
  read_messages: bit(18),
  send_messages: bit(19),
  view_channel: bit(23),
  ready_check: bit(25),
};

export const ALL = (1 << 28) - 1;
const TIMEOUT_KEEPS = BITS.view_channel | BITS.connect | BITS.read_messages;
const GUEST =
  BITS.view_channel |
  BITS.connect |
  BITS.speak |
  BITS.read_messages |
  BITS.send_messages;
const LEGACY = {
  guest: GUEST,
  member: GUEST | bit(5) | bit(12) | bit(16) | bit(20),
  admin: ALL & ~BITS.manage_community,
  owner: ALL,
};
const LEGACY_RANK = { owner: 1 << 30, admin: 30, member: 10, guest: 0 };

export const NO_RIGHT_TEXT = "Недостаточно прав";
export const RANK_TEXT = "Можно только с теми, кто младше вас по роли";

function isOwner(community, userId) {
  return community.owner_id === userId;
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
  if (isOwner(community, userId) || membership.role === "owner") return ALL;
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
  if (isOwner(community, userId) || membership.role === "owner") return 1 << 30;
  if (community.roles.length === 0) return LEGACY_RANK[membership.role] ?? -1;
  return rolesOf(community, membership).reduce(
    (rank, r) => Math.max(rank, r.position),
    -1,
  );
}

/** Refuses with 403 unless the user holds the right. */
export function requireRight(community, userId, key) {
  if ((permissionsOf(community, userId) & BITS[key]) === 0)
    throw fail(403, NO_RIGHT_TEXT);
}

/** Refuses with 403 unless the actor holds the right and outranks the target. */
export function requireOver(community, actorId, targetId, key) {
  requireRight(community, actorId, key);
  if (rankOf(community, actorId) <= rankOf(community, targetId))
    throw fail(403, RANK_TEXT);
}
