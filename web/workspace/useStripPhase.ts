import { useEffect, useRef, useState } from "react";
import {
  STRIP_BACK_DELAY_MS,
  STRIP_BACK_MS,
  type StripPhase,
  type StripView,
} from "./stripTypes";

interface Kept {
  phase: StripPhase;
  scope: unknown;
}

/**
 * Delays a warning before it shows, and follows a warning that was shown with a short
 * all-clear line: a problem that clears before its delay never reaches the screen.
 */
export function useStripPhase(
  view: StripView | null,
  back: StripView,
  delay = 0,
  scope: unknown = null,
): StripView | null {
  const [kept, setKept] = useState<Kept>({ phase: "none", scope });
  const last = useRef<StripView | null>(view);
  if (view) last.current = view;
  // Another scope (another voice channel) starts clean.
  const phase = Object.is(kept.scope, scope) ? kept.phase : "none";
  const present = view !== null;

  useEffect(() => {
    const set = (next: StripPhase) => setKept({ phase: next, scope });
    if (present) {
      if (phase === "shown") return;
      if (phase === "back" || delay <= 0) {
        set("shown");
        return;
      }
      if (phase === "wait") {
        const timer = setTimeout(() => set("shown"), delay);
        return () => clearTimeout(timer);
      }
      set("wait");
      return;
    }
    if (phase === "shown") {
      const timer = setTimeout(() => set("back"), STRIP_BACK_DELAY_MS);
      return () => clearTimeout(timer);
    }
    if (phase === "back") {
      const timer = setTimeout(() => set("none"), STRIP_BACK_MS);
      return () => clearTimeout(timer);
    }
    if (phase === "wait" || kept.phase !== "none") set("none");
  }, [present, phase, delay, scope, kept.phase]);

  if (phase === "shown") return view ?? last.current;
  if (phase === "back") return view ?? back;
  return null;
}
