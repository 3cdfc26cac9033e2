import type { CommunityDetail, Member, Role } from "../records/communities";
import type { ChannelAccessRule } from "../records/workspace";
import {
  ACCESS_LEVEL_MASKS,
  ALL_PERMISSIONS,
  CHANNEL_PERMISSIONS,
  LEGACY_ROLE_PERMISSIONS,
  PERMISSION_BITS,
  TIMEOUT_PERMISSIONS,
  type AccessLevel,
} from "./bits";

// The client's copy of the service's rules: it decides what is shown, never what is allowed.

export const OWNER_RANK = 1 << 30;

export const LEGACY_ROLE_RANK: Readonly<Record<string, number>> = {
  owner: OWNER_RANK,
  admin: 30,
  member: 10,
  guest: 0,
};

const NO_RANK = -1;

type Detail = Pick<CommunityDetail, "community" | "roles">;
type MaybeMember = Member | null | undefined;

export function isCommunityOwner(detail: Detail, member: Member): boolean {
  return (
    member.role === "owner" || detail.community.owner_id === member.user.id
  );
}

export function isSystemRole(role: Role): boolean {
  return role.system === "member" || role.system === "guest";
}

export function memberRoles(detail: Detail, member: Member): Role[] {
  return detail.roles.filter((role) => member.roles.includes(role.id));
}

export function timeoutUntil(member: Member, now = Date.now()): Date | null {
  if (!member.timeout_until) return null;
  const until = new Date(member.timeout_until);
  return until.getTime() > now ? until : null;
}

export function effectivePermissions(
  detail: Detail,
  member: MaybeMember,
  now = Date.now(),
): number {
  if (!member) return 0;
  if (isCommunityOwner(detail, member)) return ALL_PERMISSIONS;
  // Legacy communities have no timeouts to cut by.
  if (detail.roles.length === 0)
    return LEGACY_ROLE_PERMISSIONS[member.role] ?? 0;
  const mask = memberRoles(detail, member).reduce(
    (acc, role) => acc | role.permissions,
    0,
  );
  return timeoutUntil(member, now) ? mask & TIMEOUT_PERMISSIONS : mask;
}

export function memberRank(detail: Detail, member: MaybeMember): number {
  if (!member) return NO_RANK;
  if (isCommunityOwner(detail, member)) return OWNER_RANK;
  if (detail.roles.length === 0)
    return LEGACY_ROLE_RANK[member.role] ?? NO_RANK;
  return memberRoles(detail, member).reduce(
    (rank, role) => Math.max(rank, role.position),
    NO_RANK,
  );
}

export function outranks(
  detail: Detail,
  actor: MaybeMember,
  target: MaybeMember,
): boolean {
  if (!actor || !target) return false;
  return memberRank(detail, actor) > memberRank(detail, target);
}

export function displayRole(detail: Detail, member: Member): Role | null {
  const roles = memberRoles(detail, member);
  return roles.find((role) => role.hoist) ?? roles.find(isSystemRole) ?? null;
}

export function primaryRole(detail: Detail, member: Member): Role | null {
  return memberRoles(detail, member)[0] ?? null;
}

export function assignableRoles(detail: Detail, member: MaybeMember): Role[] {
  const rank = memberRank(detail, member);
  return detail.roles.filter(
    (role) => !isSystemRole(role) && role.position < rank,
  );
}

function isAccessLevel(level: string): level is AccessLevel {
  return Object.hasOwn(ACCESS_LEVEL_MASKS, level);
}

/** The mask inside one channel; rules of levels the client cannot express are left out. */
export function channelPermissions(
  detail: Detail,
  member: MaybeMember,
  rules: readonly ChannelAccessRule[],
  now = Date.now(),
): number {
  const base = effectivePermissions(detail, member, now);
  if (
    !member ||
    rules.length === 0 ||
    isCommunityOwner(detail, member) ||
    (base & PERMISSION_BITS.manage_channels) !== 0
  )
    return base;
  const mine = rules.filter(
    (rule) => member.roles.includes(rule.role_id) && isAccessLevel(rule.level),
  );
  if (mine.length === 0) return base;
  // Rules combine by union: the most generous of the member's roles wins.
  const acc = mine.reduce((bits, rule) => {
    const [granted, denied] = ACCESS_LEVEL_MASKS[rule.level as AccessLevel];
    return bits | (base & ~denied) | granted;
  }, 0);
  const result = (base & ~CHANNEL_PERMISSIONS) | (acc & CHANNEL_PERMISSIONS);
  return timeoutUntil(member, now)
    ? result & ~(CHANNEL_PERMISSIONS & ~TIMEOUT_PERMISSIONS)
    : result;
}
