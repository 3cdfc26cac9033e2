import { useEffect, useRef, type RefObject } from "react";

/**
 * Closes a picker on Escape or on a press outside it and the element that opened it. A
 * scroll or a window switch leaves it open: it sits inside a dialog the user is filling in.
 */
export function useOutsideClose(
  refs: readonly RefObject<Element | null>[],
  onClose: () => void,
  open = true,
): void {
  const latest = useRef({ refs, onClose });
  latest.current = { refs, onClose };
  useEffect(() => {
    if (!open) return;
    const inside = (target: EventTarget | null) =>
      target instanceof Node &&
      latest.current.refs.some((ref) => ref.current?.contains(target));
    const onPointerDown = (event: PointerEvent) => {
      if (!inside(event.target)) latest.current.onClose();
    };
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      event.stopPropagation();
      latest.current.onClose();
    };
    document.addEventListener("pointerdown", onPointerDown, true);
    document.addEventListener("keydown", onKeyDown, true);
    return () => {
      document.removeEventListener("pointerdown", onPointerDown, true);
      document.removeEventListener("keydown", onKeyDown, true);
    };
  }, [open]);
}
