import type { Community } from "../core/records/communities";

export interface RailItem {
  id: string;
  name: string;
  active: boolean;
  unread: boolean;
  /** The count shown on the item: never on the active one. */
  mentions: number;
  label: string;
}

/** The rail's community items, in the list's order, with what each one announces. */
export function railItems(
  communities: readonly Community[],
  selectedId: string | null,
  homeActive: boolean,
): RailItem[] {
  return communities.map((c) => {
    const active = !homeActive && c.id === selectedId;
    const mentions = active ? 0 : (c.mentions ?? 0);
    const unread = !active && (c.unread ?? 0) > 0;
    const label = active
      ? c.name
      : mentions > 0
        ? `${c.name}, упоминаний: ${mentions}`
        : unread
          ? `${c.name}, есть непрочитанное`
          : c.name;
    return { id: c.id, name: c.name, active, unread, mentions, label };
  });
}
