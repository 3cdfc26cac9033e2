import type { MenuItem } from "../../kit";
import type { Member } from "../../core/records/communities";
import type { PeopleSelection } from "./peopleSelection";
import { menuIds } from "./personMenu";

const SEPARATOR: MenuItem = { type: "separator" };

/**
 * The members panel's menu of one member: party items for the selection, or for the member
 * alone their name, party items, the user's actions and badge items. Null when empty.
 * The user's own row has a menu only for the badges they hand out, which may then carry
 * the roles they can give themselves as well.
 */
export function memberPanelMenu(
  selection: Pick<PeopleSelection, "ids" | "partyItems" | "badgeItems">,
  member: Member,
  actions: MenuItem[],
  self = false,
): MenuItem[] | null {
  if (self) {
    const badges = selection.badgeItems(member.user.id);
    return badges.length === 0
      ? null
      : withBadges(
          [{ type: "label", label: member.user.display_name }, ...actions],
          badges,
        );
  }
  const ids = menuIds(selection, member.user.id);
  const party = selection.partyItems(ids);
  if (ids.length > 1)
    return party.length > 0
      ? [{ type: "label", label: `Выбрано: ${ids.length}` }, ...party]
      : null;
  const badges = selection.badgeItems(member.user.id);
  if (party.length + actions.length + badges.length === 0) return null;
  const items: MenuItem[] = [
    { type: "label", label: member.user.display_name },
    ...party,
  ];
  if (party.length > 0 && actions.length > 0) items.push(SEPARATOR);
  items.push(...actions);
  withBadges(items, badges);
  if (party.length > 0)
    items.push(SEPARATOR, {
      type: "label",
      label: "Ctrl+клик, чтобы выбрать нескольких",
    });
  return items;
}

function withBadges(items: MenuItem[], badges: MenuItem[]): MenuItem[] {
  if (badges.length > 0) items.push(SEPARATOR, ...badges);
  return items;
}
