import { useEffect, useRef, useState } from "react";
import { SUBMENU_DELAY_MS } from "./menuTypes";

interface Pending {
  target: number | null;
  timer: ReturnType<typeof setTimeout>;
}

// Which submenu of a menu is open, with the hover delay that lets the pointer cut
// across other items on its way into an open submenu without closing it.
export function useSubmenu() {
  const [open, setOpen] = useState<number | null>(null);
  const [focusInside, setFocusInside] = useState(false);
  const pending = useRef<Pending | null>(null);
  const openRef = useRef(open);
  openRef.current = open;

  const cancel = () => {
    if (pending.current) clearTimeout(pending.current.timer);
    pending.current = null;
  };

  const schedule = (target: number | null) => {
    if (pending.current?.target === target) return;
    cancel();
    if (target === openRef.current) return;
    pending.current = {
      target,
      timer: setTimeout(() => {
        pending.current = null;
        setFocusInside(false);
        setOpen(target);
      }, SUBMENU_DELAY_MS),
    };
  };

  useEffect(() => cancel, []);

  return {
    open,
    focusInside,
    /** The pointer rests on the entry of submenu `index`. */
    hoverEntry: (index: number) =>
      index === openRef.current ? cancel() : schedule(index),
    /** The pointer rests on an item that has no submenu. */
    hoverItem: () => schedule(null),
    /** A click or ArrowRight: open at once, with the focus inside. */
    openNow: (index: number) => {
      cancel();
      setFocusInside(true);
      setOpen(index);
    },
    close: () => {
      cancel();
      setOpen(null);
    },
    cancel,
  };
}
