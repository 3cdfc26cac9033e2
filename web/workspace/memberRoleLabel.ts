import {
  isCommunityOwner,
  isSystemRole,
  primaryRole,
} from "../core/permissions";
import type { CommunityDetail, Member } from "../core/records/communities";

const LEGACY_LABELS: Readonly<Record<string, string>> = {
  admin: "админ",
  guest: "гость",
};

/** The short role word under a person's name. */
export function memberRoleLabel(
  detail: CommunityDetail,
  member: Member,
): string {
  if (isCommunityOwner(detail, member)) return "владелец";
  const role = primaryRole(detail, member);
  if (role) return isSystemRole(role) ? role.name.toLowerCase() : role.name;
  return LEGACY_LABELS[member.role] ?? "участник";
}
