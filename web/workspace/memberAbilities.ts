import {
  assignableRoles,
  hasPermission,
  isCommunityOwner,
  outranks,
} from "../core/permissions";
import type { CommunityDetail, Member } from "../core/records/communities";

export interface MemberAbilities {
  assignRoles: boolean;
  promoteGuest: boolean;
  timeout: boolean;
  kick: boolean;
  ban: boolean;
}

type Detail = Pick<CommunityDetail, "community" | "roles">;

/** What the user may do to one member; the service checks again on every call. */
export function memberAbilities(
  detail: Detail,
  me: Member | null,
  perms: number,
  member: Member,
): MemberAbilities {
  const self = me !== null && me.user.id === member.user.id;
  const above = outranks(detail, me, member);
  const onOther = (key: Parameters<typeof hasPermission>[1]) =>
    !self && above && hasPermission(perms, key);
  return {
    assignRoles:
      hasPermission(perms, "assign_roles") &&
      assignableRoles(detail, me).length > 0 &&
      !isCommunityOwner(detail, member) &&
      (self || above),
    promoteGuest:
      above &&
      !member.user.is_guest &&
      member.role === "guest" &&
      hasPermission(perms, "assign_roles"),
    timeout: onOther("timeout_members"),
    kick: onOther("kick_members"),
    ban: onOther("ban_members"),
  };
}

export const hasAnyAbility = (abilities: MemberAbilities) =>
  Object.values(abilities).some(Boolean);
