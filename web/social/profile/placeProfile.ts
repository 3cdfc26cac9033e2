import type { AnchorRect } from "../../kit";

export const PROFILE_POPOVER_WIDTH = 340;
const GAP = 8;
const MARGIN = 8;

/**
 * Beside the name that opened it: to its left when there is room (names sit on the right in
 * the members panel), else to its right, always inside the window.
 */
export function placeProfile(
  anchor: AnchorRect,
  width: number,
  height: number,
  room: { width: number; height: number },
): { left: number; top: number } {
  const leftSide = anchor.left - GAP - width;
  const left =
    leftSide >= MARGIN
      ? leftSide
      : Math.min(anchor.right + GAP, room.width - width - MARGIN);
  const top = Math.max(
    MARGIN,
    Math.min(anchor.top, room.height - height - MARGIN),
  );
  return { left: Math.max(MARGIN, left), top };
}
