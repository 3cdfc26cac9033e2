import type { MenuItem } from "../../kit";
import type { PeopleSelection } from "./peopleSelection";

/** The people a menu on one person acts on: the whole selection when they are part of it. */
export function menuIds(
  selection: Pick<PeopleSelection, "ids">,
  userId: string,
): string[] {
  return selection.ids.has(userId) && selection.ids.size > 1
    ? [...selection.ids]
    : [userId];
}

/** The person menu of a channel-map row: party items, then a moderator's items for one person. */
export function personMenuItems(
  selection: Pick<PeopleSelection, "ids" | "partyItems">,
  userId: string,
  moderation: MenuItem[] | null,
): MenuItem[] {
  const ids = menuIds(selection, userId);
  const party = selection.partyItems(ids);
  if (ids.length > 1 || !moderation) return party;
  return party.length > 0
    ? [...party, { type: "separator" }, ...moderation]
    : moderation;
}
