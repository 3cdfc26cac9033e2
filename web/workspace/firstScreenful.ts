import type { MemberGroup } from "./memberGroups";

// The least a row and a group's title take (membersPanel.css): a row is its 32 px avatar with
// 4 px above and below; a title is 12 px type at the page's 1.4 line height with 12 + 4 px of
// margin. Counted by the least, the rows kept always cover the screen they are cut for.
export const ROW_LEAST_PX = 40;
export const TITLE_LEAST_PX = 32;
/** Rows kept beyond the screen's edge. */
export const OVERSCAN_ROWS = 4;

export interface Screenful {
  /** The groups from the top, rows beyond the screen (and overscan) left out; counts kept. */
  groups: MemberGroup[];
  /** Every row and title left out, at the least each takes. */
  restPx: number;
  /** Whether anything was left out. */
  cut: boolean;
}

/** The members a panel `heightPx` tall shows scrolled to its top, reckoned from data alone. */
export function firstScreenful(
  groups: readonly MemberGroup[],
  heightPx: number,
): Screenful {
  const limit = heightPx + OVERSCAN_ROWS * ROW_LEAST_PX;
  let y = 0;
  let restPx = 0;
  const kept: MemberGroup[] = [];
  for (const group of groups) {
    if (y >= limit) {
      restPx += TITLE_LEAST_PX + group.members.length * ROW_LEAST_PX;
      continue;
    }
    y += TITLE_LEAST_PX;
    const room = Math.max(0, Math.ceil((limit - y) / ROW_LEAST_PX));
    const rows = Math.min(room, group.members.length);
    y += rows * ROW_LEAST_PX;
    restPx += (group.members.length - rows) * ROW_LEAST_PX;
    kept.push(
      rows < group.members.length
        ? { ...group, members: group.members.slice(0, rows) }
        : group,
    );
  }
  return { groups: kept, restPx, cut: restPx > 0 };
}
