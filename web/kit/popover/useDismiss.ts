import { useEffect, useRef, type RefObject } from "react";

export type DismissReason = "outside" | "escape" | "scroll" | "resize";

type Refs = ReadonlyArray<RefObject<Element | null>>;

function inside(refs: Refs, target: EventTarget | null): boolean {
  return (
    target instanceof Node &&
    refs.some((ref) => ref.current?.contains(target) ?? false)
  );
}

// A child popup (a submenu, a select inside a menu's custom row) lives in its own
// portal; with `nested`, a press inside any popover is not a press outside this one.
function insidePopover(target: EventTarget | null): boolean {
  return target instanceof Element && target.closest(".popover") !== null;
}

function childOpen(refs: Refs): boolean {
  return refs.some(
    (ref) => ref.current?.querySelector('[aria-expanded="true"]') != null,
  );
}

export function useDismiss(
  open: boolean,
  refs: Refs,
  onDismiss: (reason: DismissReason) => void,
  nested = false,
): void {
  const latest = useRef({ refs, onDismiss, nested });
  latest.current = { refs, onDismiss, nested };

  useEffect(() => {
    if (!open) return;
    const onPointerDown = (event: Event) => {
      const { refs, nested, onDismiss } = latest.current;
      if (inside(refs, event.target)) return;
      if (nested && insidePopover(event.target)) return;
      onDismiss("outside");
    };
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      const { refs, nested, onDismiss } = latest.current;
      // The open child closes first; it runs its own listener.
      if (nested && childOpen(refs)) return;
      event.stopPropagation();
      onDismiss("escape");
    };
    const onScroll = (event: Event) => {
      const { refs, nested, onDismiss } = latest.current;
      if (inside(refs, event.target)) return;
      // Scrolling a long submenu is scrolling inside the menu it belongs to.
      if (nested && insidePopover(event.target)) return;
      onDismiss("scroll");
    };
    const onResize = () => latest.current.onDismiss("resize");

    document.addEventListener("pointerdown", onPointerDown, true);
    document.addEventListener("keydown", onKeyDown, true);
    document.addEventListener("scroll", onScroll, true);
    window.addEventListener("resize", onResize);
    window.addEventListener("blur", onResize);
    return () => {
      document.removeEventListener("pointerdown", onPointerDown, true);
      document.removeEventListener("keydown", onKeyDown, true);
      document.removeEventListener("scroll", onScroll, true);
      window.removeEventListener("resize", onResize);
      window.removeEventListener("blur", onResize);
    };
  }, [open]);
}
