import { useEffect, useRef, useState } from "react";
import { noteSpeakers, recentSpeakers } from "./recentSpeakers";

const TICK_MS = 1000;

/**
 * The people speaking now or lately, of those `present`; the clock ticks only while
 * `active`.
 */
export function useRecentSpeakers(
  present: readonly string[],
  speaking: readonly string[],
  active: boolean,
): string[] {
  const seen = useRef<Map<string, number>>(new Map());
  const [now, setNow] = useState(() => Date.now());
  const speakingKey = speaking.join("\n");

  useEffect(() => {
    const at = Date.now();
    seen.current = noteSpeakers(
      seen.current,
      speakingKey ? speakingKey.split("\n") : [],
      at,
    );
    setNow(at);
  }, [speakingKey]);

  useEffect(() => {
    if (!active) return;
    const timer = window.setInterval(() => setNow(Date.now()), TICK_MS);
    return () => window.clearInterval(timer);
  }, [active]);

  return active ? recentSpeakers(seen.current, present, now) : [];
}
