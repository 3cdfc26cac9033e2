import { useLayoutEffect, useRef, type RefObject } from "react";
import { movementEnabled } from "./motion";

/**
 * Plays the element's style-sheet animation again whenever `value` changes, as it played
 * when the element first appeared: a counter bumps at every new count, not just its first.
 * Reduced motion keeps the value still.
 */
export function useReplayOnChange(
  ref: RefObject<HTMLElement | null>,
  value: unknown,
): void {
  const last = useRef(value);
  useLayoutEffect(() => {
    if (Object.is(last.current, value)) return;
    last.current = value;
    const element = ref.current;
    if (!element || !movementEnabled()) return;
    element.style.animation = "none";
    void element.offsetWidth; // the removal has to reach the style before it comes back
    element.style.animation = "";
  }, [ref, value]);
}
