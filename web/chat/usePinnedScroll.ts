import {
  useCallback,
  useEffect,
  useLayoutEffect,
  useRef,
  type RefObject,
} from "react";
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
 * scrolled up is left in peace until they come back down. `onReadingBack` hears when the
 * reader leaves the bottom (true) and comes back or the list goes away (false), so the host
 * may let go of old messages only while nobody reads them.
 */
export function usePinnedScroll(
  list: RefObject<HTMLElement | null>,
  { count, resetKey, lastId }: Shown,
  onReadingBack?: (reading: boolean) => void,
) {
  const atBottom = useRef(true);
  const shown = useRef<Shown | null>(null);
  const lastArrival = useRef(-Infinity);
  const told = useRef(onReadingBack);
  told.current = onReadingBack;

  const setAtBottom = useCallback((value: boolean) => {
    if (atBottom.current === value) return;
    atBottom.current = value;
    told.current?.(!value);
  }, []);
  useEffect(() => () => told.current?.(false), []);

  useLayoutEffect(() => {
    const node = list.current;
    const before = shown.current;
    shown.current = { count, resetKey, lastId };
    if (before && before.resetKey !== resetKey) setAtBottom(true);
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
  }, [list, count, resetKey, lastId, setAtBottom]);

  const onScroll = useCallback(() => {
    const node = list.current;
    if (!node) return;
    setAtBottom(
      node.scrollHeight - node.scrollTop - node.clientHeight < BOTTOM_SLACK_PX,
    );
  }, [list, setAtBottom]);

  const pin = useCallback(() => setAtBottom(true), [setAtBottom]);
  const unpin = useCallback(() => setAtBottom(false), [setAtBottom]);

  return { onScroll, pin, unpin };
}
