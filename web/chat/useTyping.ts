import { useCallback, useEffect, useState } from "react";
import type { RealtimeState } from "../core/realtime";
import {
  applyTypingEvent,
  NO_TYPING,
  sweepTyping,
  typingNames,
} from "./typingState";

const SWEEP_MS = 1000;

/** Who is typing where, from the socket; the answer gives the names typing in a place now. */
export function useTyping(
  ws: Pick<RealtimeState, "subscribe">,
): (place: string) => string[] {
  const [state, setState] = useState(NO_TYPING);

  const { subscribe } = ws;
  useEffect(
    () =>
      subscribe((event) =>
        setState((now) => applyTypingEvent(now, event, Date.now())),
      ),
    [subscribe],
  );

  const active = state.size > 0;
  useEffect(() => {
    if (!active) return;
    const timer = setInterval(
      () => setState((now) => sweepTyping(now, Date.now())),
      SWEEP_MS,
    );
    return () => clearInterval(timer);
  }, [active]);

  return useCallback((place: string) => typingNames(state, place), [state]);
}
