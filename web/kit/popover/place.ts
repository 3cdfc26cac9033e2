export const VIEWPORT_MARGIN = 6;
/** Between an anchor and the popup opened from it. */
export const POPOVER_GAP = 6;
/** Select lists and menus sit a little closer to their trigger. */
export const LIST_GAP = 4;
/** A submenu beside the item of its parent menu. */
export const BESIDE_GAP = 2;

export type PopoverSide = "top" | "bottom";
export type PopoverAlign = "start" | "center" | "end";

export interface PopoverPlacement {
  left: number;
  top: number;
  placement: PopoverSide;
}

/** The part of a DOMRect the placement reads; plain objects work too. */
export interface AnchorRect {
  left: number;
  top: number;
  right: number;
  bottom: number;
  width: number;
  height: number;
}

// The lower bound wins when the popup does not fit at all: its start stays on screen.
function clamp(value: number, size: number, room: number): number {
  return Math.max(
    VIEWPORT_MARGIN,
    Math.min(value, room - size - VIEWPORT_MARGIN),
  );
}

export function placePopover(
  anchor: AnchorRect,
  width: number,
  height: number,
  side: PopoverSide,
  align: PopoverAlign,
  gap = POPOVER_GAP,
): PopoverPlacement {
  const W = window.innerWidth;
  const H = window.innerHeight;
  const below = anchor.bottom + gap;
  const above = anchor.top - gap - height;
  const fitsBelow = below + height <= H - VIEWPORT_MARGIN;
  const fitsAbove = above >= VIEWPORT_MARGIN;
  const roomAbove = anchor.top;
  const roomBelow = H - anchor.bottom;

  let used = side;
  if (side === "bottom" && !fitsBelow && (fitsAbove || roomAbove > roomBelow))
    used = "top";
  else if (side === "top" && !fitsAbove && (fitsBelow || roomBelow > roomAbove))
    used = "bottom";

  const left =
    align === "start"
      ? anchor.left
      : align === "end"
        ? anchor.right - width
        : anchor.left + anchor.width / 2 - width / 2;

  return {
    left: clamp(left, width, W),
    top: clamp(used === "bottom" ? below : above, height, H),
    placement: used,
  };
}

export function placeBeside(
  anchor: AnchorRect,
  width: number,
  height: number,
  gap = BESIDE_GAP,
): PopoverPlacement {
  const W = window.innerWidth;
  let left = anchor.right + gap;
  if (left + width > W - VIEWPORT_MARGIN)
    left = Math.max(VIEWPORT_MARGIN, anchor.left - gap - width);
  return {
    left,
    // Lifted by the menu's own padding, so the first item lines up with the entry.
    top: clamp(anchor.top - 4, height, window.innerHeight),
    placement: "bottom",
  };
}
