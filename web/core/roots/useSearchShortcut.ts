import { useEffect, useState } from "react";

/** Ctrl+K (Cmd+K) toggles the search palette while it is offered at all. */
export function useSearchShortcut(enabled: boolean) {
  const [searchOpen, setSearchOpen] = useState(false);

  useEffect(() => {
    if (!enabled) {
      setSearchOpen(false);
      return;
    }
    const onKey = (event: KeyboardEvent) => {
      if (!(event.ctrlKey || event.metaKey) || event.altKey || event.shiftKey)
        return;
      if (event.repeat || event.code !== "KeyK") return;
      event.preventDefault();
      // Another dialog owns the keyboard: opening over it would trap the user twice.
      const modalOpen = document.querySelector('[aria-modal="true"]') !== null;
      setSearchOpen((open) => (open ? false : !modalOpen));
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [enabled]);

  return { searchOpen, setSearchOpen };
}
