import { useEffect, useState } from "react";
import { motionEnabled, prefersReducedMotion } from "../../kit";

export const FOLD_OUT_MS = 120;

/**
 * A fold's body: shown while open ("ev-fold-in"), and for 120 ms after closing while it
 * folds away ("ev-fold-out") when animations are on; without them it goes at once.
 */
export function useFold(open: boolean): { shown: boolean; className: string } {
  const [wasOpen, setWasOpen] = useState(open);
  const [closing, setClosing] = useState(false);
  if (open !== wasOpen) {
    setWasOpen(open);
    setClosing(!open && motionEnabled() && !prefersReducedMotion());
  }
  useEffect(() => {
    if (!closing) return;
    const timer = setTimeout(() => setClosing(false), FOLD_OUT_MS);
    return () => clearTimeout(timer);
  }, [closing]);
  return {
    shown: open || closing,
    className: open ? "ev-fold-in" : "ev-fold-out",
  };
}
