import {
  AUTOSCROLL_EDGE_PX,
  AUTOSCROLL_STEP_PX,
  type DragPoint,
} from "./dragTypes";

function scrollerOf(start: Element | null): Element | null {
  for (let at = start; at && at !== document.body; at = at.parentElement) {
    // Heights first: they are cheap once the hit test has laid the page out, and most
    // ancestors fail them before their style needs computing.
    if (at.scrollHeight <= at.clientHeight) continue;
    const overflow = getComputedStyle(at).overflowY;
    if (overflow === "auto" || overflow === "scroll") return at;
  }
  return null;
}

/**
 * Scrolls the list under the pointer one step when the pointer rests near its top or bottom
 * edge. True when it moved, so the caller knows to come back next frame.
 */
export function autoScroll(under: Element | null, point: DragPoint): boolean {
  const list = scrollerOf(under);
  if (!list) return false;
  const box = list.getBoundingClientRect();
  const step =
    point.y - box.top < AUTOSCROLL_EDGE_PX
      ? -AUTOSCROLL_STEP_PX
      : box.bottom - point.y < AUTOSCROLL_EDGE_PX
        ? AUTOSCROLL_STEP_PX
        : 0;
  const end = list.scrollHeight - list.clientHeight;
  const to = Math.max(0, Math.min(end, list.scrollTop + step));
  if (to === list.scrollTop) return false;
  list.scrollTop = to;
  return true;
}
