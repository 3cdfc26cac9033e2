import { useLayoutEffect, useRef, type RefObject } from "react";
import { flipChildren, placeIn } from "./flipChildren";
import { EASE_OUT, MOTION_MS, movementEnabled } from "./motion";

/**
 * Slides the children of a vertical list from where they were to where they are whenever
 * `changeKey` changes. Children are told apart by their `data-flip-key`; new ones don't
 * move, and long lists change at once (too many animations cost more than they show).
 */
export function useFlipList(
  container: RefObject<HTMLElement | null>,
  changeKey: string,
  limit = 40,
): void {
  const tops = useRef(new Map<string, number>());
  useLayoutEffect(() => {
    const root = container.current;
    const before = tops.current;
    tops.current = new Map();
    if (!root || !movementEnabled()) return;
    const children = flipChildren(root);
    if (children.length > limit) return;
    for (const child of children) {
      const key = child.dataset.flipKey;
      if (key === undefined) continue;
      const top = placeIn(root, child).top;
      tops.current.set(key, top);
      const was = before.get(key);
      if (was === undefined || Math.abs(was - top) < 1) continue;
      child.animate(
        [{ transform: `translateY(${was - top}px)` }, { transform: "none" }],
        { duration: MOTION_MS, easing: EASE_OUT },
      );
    }
  }, [container, changeKey, limit]);
}
