import { useLayoutEffect, useRef, useSyncExternalStore } from "react";
import {
  EASE_IN_OUT,
  MOTION_MS,
  motionEnabled,
  prefersReducedMotion,
} from "../motion/motion";
import { currentToasts, subscribeToasts } from "./toastStore";
import { ToastItem } from "./ToastItem";

// When a toast above leaves or the oldest falls off, the rest glide to their new
// places instead of jumping.
function useToastGlide(list: unknown) {
  const stack = useRef<HTMLDivElement>(null);
  const tops = useRef(new Map<string, number>());

  useLayoutEffect(() => {
    const node = stack.current;
    if (!node) return;
    const before = tops.current;
    const after = new Map<string, number>();
    const animate = motionEnabled() && !prefersReducedMotion();
    for (const el of node.querySelectorAll<HTMLElement>(
      ":scope > .toast:not(.is-leaving)",
    )) {
      const id = el.dataset.id ?? "";
      const top = el.getBoundingClientRect().top;
      after.set(id, top);
      const was = before.get(id);
      if (
        animate &&
        was !== undefined &&
        Math.abs(was - top) >= 1 &&
        typeof el.animate === "function"
      ) {
        el.animate(
          [{ transform: `translateY(${was - top}px)` }, { transform: "none" }],
          {
            duration: MOTION_MS,
            easing: EASE_IN_OUT,
          },
        );
      }
    }
    tops.current = after;
  }, [list]);

  return stack;
}

export function Toasts() {
  const list = useSyncExternalStore(
    subscribeToasts,
    currentToasts,
    currentToasts,
  );
  const stack = useToastGlide(list);
  return (
    <div ref={stack} className="toasts" role="status" aria-live="polite">
      {list.map((item) => (
        <ToastItem key={item.id} item={item} />
      ))}
    </div>
  );
}
