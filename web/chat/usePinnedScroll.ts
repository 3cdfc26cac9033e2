import { useCallback, useLayoutEffect, useRef, type RefObject } from "react";
import { animateArrival, messageElement, motionAllowed } from "./scrollMotion";

const BOTTOM_SLACK_PX = 40;
const ARRIVAL_BURST_MS = 220;

interface Shown {
  count: number;
  resetKey: string;
  lastId: string | undefined;
}

/**
 * Keeps the list on its newest message while the reader is at the bottom; a reader who
 * scrolled up is left in peace until they come back down.
 */
export function usePinnedScroll(
  list: RefObject<HTMLElement | null>,
  { count, resetKey, lastId }: Shown,
) {
  const atBottom = useRef(true);
  const shown = useRef<Shown | null>(null);
  const lastArrival = useRef(-Infinity);

  useLayoutEffect(() => {
    const node = list.current;
    const before = shown.current;
    shown.current = { count, resetKey, lastId };
    if (before && before.resetKey !== resetKey) atBottom.current = true;
    if (!node || !atBottom.current) return;
    node.scrollTop = node.scrollHeight;
    // A first page showing up is no arrival: only a newer last message is.
    const arrived =
      before !== null &&
      before.resetKey === resetKey &&
      before.lastId !== undefined &&
      before.lastId !== lastId &&
      lastId !== undefined;
    if (!arrived || !motionAllowed()) return;
    const message = messageElement(node, lastId);
    if (!message) return;
    const now = performance.now();
    animateArrival(node, message, now - lastArrival.current < ARRIVAL_BURST_MS);
    lastArrival.current = now;
  }, [list, count, resetKey, lastId]);

  const onScroll = useCallback(() => {
    const node = list.current;
    if (!node) return;
    atBottom.current =
      node.scrollHeight - node.scrollTop - node.clientHeight < BOTTOM_SLACK_PX;
  }, [list]);

  const pin = useCallback(() => {
    atBottom.current = true;
  }, []);
  const unpin = useCallback(() => {
    atBottom.current = false;
  }, []);

  return { onScroll, pin, unpin };
}
