import { useEffect, useRef, useState } from "react";
import { setNavDrawerOpen } from "../core/chrome/navDrawer";

const DRAWER_LEAVE_MS = 160;

interface DrawerInput {
  narrow: boolean;
  open: boolean;
  viewKey: string;
  communityId: string | null;
  /** A dialog or a popover is up: the drawer would sit on top of it. */
  covered: boolean;
}

/**
 * When the navigation drawer of a narrow window closes. Picking a channel inside it is a
 * navigation and closes it; switching communities changes the view key as well but keeps
 * it open, so the user can go on to pick a channel there. Returns whether it is leaving.
 */
export function useDrawerRules({
  narrow,
  open,
  viewKey,
  communityId,
  covered,
}: DrawerInput): boolean {
  const [leaving, setLeaving] = useState(false);
  const seen = useRef({ viewKey, communityId });

  useEffect(() => {
    const before = seen.current;
    seen.current = { viewKey, communityId };
    if (before.viewKey !== viewKey && before.communityId === communityId)
      setNavDrawerOpen(false);
  }, [viewKey, communityId]);

  useEffect(() => {
    if (!narrow || covered) setNavDrawerOpen(false);
  }, [narrow, covered]);

  useEffect(() => {
    if (!open) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape" && !event.defaultPrevented)
        setNavDrawerOpen(false);
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [open]);

  const wasOpen = useRef(open);
  useEffect(() => {
    const closed = wasOpen.current && !open;
    wasOpen.current = open;
    if (!closed) return;
    setLeaving(true);
    const timer = setTimeout(() => setLeaving(false), DRAWER_LEAVE_MS);
    return () => clearTimeout(timer);
  }, [open]);

  return leaving;
}
