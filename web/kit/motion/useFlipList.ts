import { useLayoutEffect, useRef, type RefObject } from "react";
import { EASE_OUT, MOTION_MS, motionEnabled } from "./motion";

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
    if (!root) return;
    const children = [...root.children] as HTMLElement[];
    const before = tops.current;
    const now = new Map<string, number>();
    for (const child of children) {
      const key = child.dataset.flipKey;
      if (key !== undefined) now.set(key, child.offsetTop);
    }
    tops.current = now;
    if (!motionEnabled() || children.length > limit) return;
    for (const child of children) {
      const key = child.dataset.flipKey;
      const was = key === undefined ? undefined : before.get(key);
      const is = key === undefined ? undefined : now.get(key);
      if (was === undefined || is === undefined || Math.abs(was - is) < 1)
        continue;
      child.animate(
        [
          { transform: `translateY(${was - is}px)` },
          { transform: "translateY(0)" },
        ],
        { duration: MOTION_MS, easing: EASE_OUT },
      );
    }
  }, [container, changeKey, limit]);
}
