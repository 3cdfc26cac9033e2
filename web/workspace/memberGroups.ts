import { memberPresence, type OwnStatus, type Status } from "../kit";
import { displayRole, isCommunityOwner } from "../core/permissions";
import type {
  CommunityDetail,
  Member,
  Role,
} from "../core/records/communities";

export interface MemberGroup {
  key: string;
  title: string;
  /** Shown after the title; absent for the owner. */
  count?: number;
  /** Badge colour name of a community's own role. */
  color?: string;
  members: Member[];
}

type Detail = Pick<CommunityDetail, "community" | "roles">;

const LEGACY_GROUPS = [
  { key: "admin", title: "Админы" },
  { key: "member", title: "Участники" },
  { key: "guest", title: "Гости" },
] as const;

/** The user's own row shows their own account's status and never counts as offline. */
export function presenceOfRow(
  member: Member,
  meId: string,
  me: OwnStatus,
): Status {
  if (member.user.id !== meId) return memberPresence(member);
  const own = memberPresence(member, me);
  return own === "offline" ? (me.status ?? "online") : own;
}

function roleTitle(role: Role): string {
  if (role.system === "member") return "Участники";
  if (role.system === "guest") return "Гости";
  return role.name;
}

// Someone holding only roles that are neither hoisted nor system still belongs somewhere:
// with the guests or the ordinary members, by their legacy role.
function groupRoleOf(detail: Detail, member: Member): Role | undefined {
  const shown = displayRole(detail, member);
  if (shown) return shown;
  const system = member.role === "guest" ? "guest" : "member";
  return detail.roles.find((role) => role.system === system);
}

export function memberGroups(
  detail: Detail,
  members: readonly Member[],
  meId: string,
  me: OwnStatus,
): MemberGroup[] {
  const collator = new Intl.Collator("ru");
  const sorted = [...members].sort((a, b) =>
    collator.compare(a.user.display_name, b.user.display_name),
  );
  const offline = sorted.filter(
    (m) => presenceOfRow(m, meId, me) === "offline",
  );
  const present = sorted.filter((m) => !offline.includes(m));
  const owners = present.filter((m) => isCommunityOwner(detail, m));
  const rest = present.filter((m) => !owners.includes(m));

  const groups: MemberGroup[] = [
    { key: "owner", title: "Владелец", members: owners },
  ];
  if (detail.roles.length > 0) {
    for (const role of detail.roles)
      groups.push({
        key: role.id,
        title: roleTitle(role),
        color: role.system ? undefined : role.color,
        members: rest.filter((m) => groupRoleOf(detail, m)?.id === role.id),
      });
  } else {
    for (const { key, title } of LEGACY_GROUPS)
      groups.push({
        key,
        title,
        members: rest.filter((m) => m.role === key),
      });
  }
  groups.push({ key: "offline", title: "Не в сети", members: offline });
  return groups
    .filter((group) => group.members.length > 0)
    .map((group) =>
      group.key === "owner" ? group : { ...group, count: group.members.length },
    );
}
