import { useEffect, useRef } from "react";
import { AUTO_AWAY_MS } from "../../kit";
import { idleSeconds } from "../../core/bridge";

export const IDLE_POLL_MS = 30_000;
const INPUT_EVENTS = [
  "pointerdown",
  "pointermove",
  "keydown",
  "wheel",
  "touchstart",
] as const;

export interface IdleDetectorOptions {
  pollMs?: number;
  thresholdMs?: number;
  /** The system-wide idle time in seconds, or null when the shell cannot tell. */
  systemIdle?: () => Promise<unknown>;
}

/** Seconds from the shell as milliseconds; anything but a finite non-negative number is none. */
export function systemIdleMs(value: unknown): number | null {
  return typeof value === "number" && Number.isFinite(value) && value >= 0
    ? value * 1000
    : null;
}

/**
 * Tells onIdle when the user left the computer (the wall-clock moment idleness began) and
 * null when they are back. Durations are measured on the monotonic clock, so a suspend or a
 * clock change neither fakes nor hides idleness. While holdActive (in voice, not in the AFK
 * channel), idleness does not start.
 */
export function useIdleDetector(
  onIdle: (idleSince: number | null) => void,
  holdActive: boolean,
  {
    pollMs = IDLE_POLL_MS,
    thresholdMs = AUTO_AWAY_MS,
    systemIdle = idleSeconds,
  }: IdleDetectorOptions = {},
): void {
  const lastInput = useRef(performance.now());
  const reported = useRef(false);
  const latest = useRef({ onIdle, holdActive, systemIdle });
  latest.current = { onIdle, holdActive, systemIdle };

  const report = (idleSince: number | null) => {
    reported.current = idleSince !== null;
    latest.current.onIdle(idleSince);
  };

  useEffect(() => {
    const onInput = () => {
      const now = performance.now();
      if (now - lastInput.current >= thresholdMs) report(null);
      lastInput.current = now;
    };
    for (const name of INPUT_EVENTS)
      window.addEventListener(name, onInput, { passive: true });
    let live = true;
    const poll = async () => {
      let system: number | null = null;
      try {
        system = systemIdleMs(await latest.current.systemIdle());
      } catch {
        system = null;
      }
      if (!live) return;
      const own = performance.now() - lastInput.current;
      const idle = system === null ? own : Math.min(system, own);
      const idleNow =
        idle >= thresholdMs && (!latest.current.holdActive || reported.current);
      report(idleNow ? Date.now() - idle : null);
    };
    const timer = setInterval(() => void poll(), pollMs);
    return () => {
      live = false;
      clearInterval(timer);
      for (const name of INPUT_EVENTS)
        window.removeEventListener(name, onInput);
    };
  }, [pollMs, thresholdMs]);

  useEffect(() => {
    // Joining voice with recent input counts as being back at once.
    if (holdActive && performance.now() - lastInput.current < thresholdMs)
      report(null);
  }, [holdActive, thresholdMs]);
}
