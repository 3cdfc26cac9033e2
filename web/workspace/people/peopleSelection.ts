import type { MenuItem } from "../../kit";
import type { dragSourceProps, dropTargetProps } from "../../kit";
import type { Channel } from "../../core/records/communities";

/** What a drop target does with the people dropped on it. */
export interface PeopleDropTarget {
  onDrop: (ids: string[]) => void;
  /** True when these people would not fit; the drop is then refused. */
  full?: (ids: string[]) => boolean;
}

/**
 * The people selected in the channel map and the members panel, and the drag of people:
 * one object the workspace hands to both.
 */
export interface PeopleSelection {
  ids: ReadonlySet<string>;
  toggle(id: string): void;
  extend(id: string, orderedIds: readonly string[]): void;
  clear(): void;
  gather(ids: string[]): void;
  partyItems(ids: string[]): MenuItem[];
  teamItems(channel: Channel): MenuItem[];
  badgeItems(userId: string): MenuItem[];
  dragging: boolean;
  dropOver: string | null;
  dragIds: ReadonlySet<string>;
  dragProps(userId: string): ReturnType<typeof dragSourceProps>;
  dropProps(
    key: string,
    onDrop: PeopleDropTarget["onDrop"],
    options?: { full?: PeopleDropTarget["full"] },
  ): ReturnType<typeof dropTargetProps>;
  dropOnChannel(channel: Channel, ids: string[]): void;
}

export const PEOPLE_SCOPE = "people";
