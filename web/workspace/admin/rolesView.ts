import { plural } from "../../kit";
import {
  assignableRoles,
  effectivePermissions,
  hasPermission,
  isCommunityOwner,
  memberRank,
} from "../../core/permissions";
import type {
  CommunityDetail,
  Member,
  Role,
} from "../../core/records/communities";

// What the roles dialog may offer the user: whose roles they may edit and move, and who
// holds each role.

export const MAX_CUSTOM_ROLES = 25;

export type RolesDetail = Pick<
  CommunityDetail,
  "community" | "roles" | "members"
>;

export interface RolesView {
  perms: number;
  owner: boolean;
  canManage: boolean;
  /** Roles below the user's rank, most senior first: the ones that move. */
  assignable: Role[];
  editable: (role: Role) => boolean;
  holders: (role: Role) => number;
  canCreate: boolean;
}

export function rolesView(detail: RolesDetail, me: Member | null): RolesView {
  const perms = effectivePermissions(detail, me);
  const rank = memberRank(detail, me);
  const canManage = hasPermission(perms, "manage_roles");
  const custom = detail.roles.filter((r) => r.system === null).length;
  return {
    perms,
    owner: me !== null && isCommunityOwner(detail, me),
    canManage,
    assignable: assignableRoles(detail, me),
    editable: (role) => canManage && role.position < rank,
    holders: (role) =>
      (detail.members ?? []).filter((m) => m.roles.includes(role.id)).length,
    canCreate: canManage && custom < MAX_CUSTOM_ROLES,
  };
}

const PEOPLE = ["человека", "человек", "человек"] as const;

/** "5 человек", "21 человека": after "у". */
export const peopleText = (n: number) => `${n} ${plural(n, PEOPLE)}`;

/** The name a role is shown by; the system roles have their own. */
export const roleName = (role: Role) =>
  role.system === "member"
    ? "Участник"
    : role.system === "guest"
      ? "Гость"
      : role.name;
