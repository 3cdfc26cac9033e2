import { useEffect, useRef } from "react";
import { setNavDrawerOpen } from "../core/chrome/navDrawer";
import { usePresentWhileLeaving } from "../kit";

const DRAWER_LEAVE_MS = 160;
const always = () => true;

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

  // The scrim fades out in both designs, so it always stays for its fade.
  return usePresentWhileLeaving(open || null, DRAWER_LEAVE_MS, always).leaving;
}
