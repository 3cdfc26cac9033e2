import { toast, type MenuItem } from "../kit";
import type { ApiClient } from "../core/api/apiClient";
import {
  assignableRoles,
  isSystemRole,
  timeoutUntil,
} from "../core/permissions";
import type { CommunityDetail, Member } from "../core/records/communities";
import type { MemberAbilities } from "./memberAbilities";
import { untilDateText } from "./untilDateText";

export interface MemberMenuDeps {
  api: ApiClient;
  detail: Pick<CommunityDetail, "community" | "roles">;
  me: Member | null;
  reportError: (error: unknown) => void;
  onRemove: (member: Member) => void;
  /** The timeout and ban dialogs; their rows are left out until they are given. */
  onTimeout?: (member: Member) => void;
  onBan?: (member: Member) => void;
}

const SEPARATOR: MenuItem = { type: "separator" };

function joinGroups(groups: MenuItem[][]): MenuItem[] {
  return groups
    .filter((group) => group.length > 0)
    .flatMap((group, i) => (i === 0 ? group : [SEPARATOR, ...group]));
}

function rolesSubmenu(
  deps: MemberMenuDeps,
  member: Member,
  run: (call: Promise<unknown>) => void,
): MenuItem {
  const { api, detail } = deps;
  const own = member.roles.filter((id) =>
    detail.roles.some((role) => role.id === id && !isSystemRole(role)),
  );
  return {
    type: "submenu",
    label: "Роли",
    icon: "shield",
    items: assignableRoles(detail, deps.me).map((role) => {
      const held = member.roles.includes(role.id);
      return {
        label: role.name,
        checked: held,
        onSelect: () =>
          run(
            api.setMemberRoles(
              detail.community.id,
              member.user.id,
              held ? own.filter((id) => id !== role.id) : [...own, role.id],
            ),
          ),
      };
    }),
  };
}

/** The actions on one member, in their groups; empty when the user may do nothing. */
export function memberActionItems(
  deps: MemberMenuDeps,
  member: Member,
  abilities: MemberAbilities,
  now = Date.now(),
): MenuItem[] {
  const { api, detail, reportError } = deps;
  const communityId = detail.community.id;
  const userId = member.user.id;
  const name = member.user.display_name;
  const run = (call: Promise<unknown>) => void call.catch(reportError);
  const until = timeoutUntil(member, now);

  const roles: MenuItem[] =
    abilities.assignRoles && !member.user.is_guest
      ? [rolesSubmenu(deps, member, run)]
      : [];
  const promote: MenuItem[] = abilities.promoteGuest
    ? [
        {
          label: "Сделать участником",
          icon: "user",
          onSelect: () => run(api.setRole(communityId, userId, "member")),
        },
      ]
    : [];
  const timeout: MenuItem[] = !abilities.timeout
    ? []
    : until
      ? [
          {
            label: `Снять тайм-аут (${untilDateText(until)})`,
            icon: "clock",
            onSelect: () =>
              run(
                api
                  .timeoutMember(communityId, userId, 0)
                  .then(() =>
                    toast(`${name}: тайм-аут снят`, { kind: "success" }),
                  ),
              ),
          },
        ]
      : deps.onTimeout
        ? [
            {
              label: "Тайм-аут…",
              icon: "clock",
              onSelect: () => deps.onTimeout?.(member),
            },
          ]
        : [];
  const removal: MenuItem[] = [];
  if (abilities.kick)
    removal.push({
      label: "Убрать из сообщества",
      icon: "userMinus",
      danger: true,
      onSelect: () => deps.onRemove(member),
    });
  if (abilities.ban && deps.onBan)
    removal.push({
      label: "Забанить…",
      icon: "ban",
      danger: true,
      onSelect: () => deps.onBan?.(member),
    });
  return joinGroups([roles, promote, timeout, removal]);
}

/** The whole menu of one member: their name, then the actions. */
export function memberMenuItems(
  deps: MemberMenuDeps,
  member: Member,
  abilities: MemberAbilities,
  now = Date.now(),
): MenuItem[] {
  return [
    { type: "label", label: member.user.display_name },
    ...memberActionItems(deps, member, abilities, now),
  ];
}
