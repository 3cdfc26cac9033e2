import { useEffect, useState } from "react";
import { GHOST_MS, motionEnabled } from "./motion";

interface Held<T> {
  value: T | null;
  gone: T | null;
}

export interface Presence<T> {
  /** What to render: the value, or the one that just went away while it leaves. */
  shown: T | null;
  leaving: boolean;
}

/**
 * Keeps a value that went away on screen for `ms` more, so the element showing it can play
 * its leaving animation instead of vanishing. Whether it plays is decided the moment the
 * value goes; when it does not, the element goes at once. A value that comes back while
 * the old one leaves replaces it.
 */
export function usePresentWhileLeaving<T>(
  value: T | null,
  ms: number = GHOST_MS,
  plays: () => boolean = motionEnabled,
): Presence<T> {
  const [held, setHeld] = useState<Held<T>>({ value, gone: null });
  let now = held;
  // Decided during the render that loses the value, so the element is never removed
  // and put back one frame later.
  if (!Object.is(held.value, value)) {
    const leaves = value === null && held.value !== null && plays();
    now = { value, gone: leaves ? held.value : null };
    setHeld(now);
  }

  const leaving = now.value === null && now.gone !== null;
  const gone = now.gone;
  useEffect(() => {
    if (!leaving) return;
    const timer = setTimeout(
      () => setHeld((h) => (h.gone === gone ? { ...h, gone: null } : h)),
      ms,
    );
    return () => clearTimeout(timer);
  }, [leaving, gone, ms]);

  return leaving ? { shown: gone, leaving } : { shown: value, leaving: false };
}
