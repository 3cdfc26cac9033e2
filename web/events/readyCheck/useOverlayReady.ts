import { useEffect, useRef } from "react";
import {
  onOverlayAction,
  removalOf,
  sendOverlayReady,
  type OverlayReady,
} from "../../core/bridge";

/**
 * Keeps the overlay window's copy of the check current while it is open, and takes the
 * answers given there.
 */
export function useOverlayReady(
  payload: OverlayReady,
  overlayOpen: boolean,
  answer: (ready: boolean) => void,
): void {
  const text = JSON.stringify(payload);
  const latest = useRef({ payload, answer });
  latest.current = { payload, answer };
  const sent = useRef<string | null>(null);

  useEffect(() => {
    if (!overlayOpen) {
      sent.current = null;
      return;
    }
    if (sent.current === text) return;
    sent.current = text;
    void sendOverlayReady(latest.current.payload);
  }, [overlayOpen, text]);

  useEffect(
    () =>
      removalOf(
        onOverlayAction((action) => {
          const now = latest.current;
          if (action === "ready") void sendOverlayReady(now.payload);
          else if (action === "readyYes") now.answer(true);
          else if (action === "readyNo") now.answer(false);
        }),
      ),
    [],
  );
}
