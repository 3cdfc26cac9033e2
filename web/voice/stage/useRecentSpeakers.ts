import { useEffect, useRef, useState } from "react";
import { noteSpeakers, recentSpeakers } from "./recentSpeakers";
import type { StageParticipant } from "./tileState";

const TICK_MS = 1000;

/** The people speaking now or lately; the clock ticks only while `active`. */
export function useRecentSpeakers(
  participants: readonly StageParticipant[],
  active: boolean,
): string[] {
  const seen = useRef<Map<string, number>>(new Map());
  const [now, setNow] = useState(() => Date.now());
  const speaking = participants
    .filter((p) => p.isSpeaking)
    .map((p) => p.identity);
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

  return active
    ? recentSpeakers(
        seen.current,
        participants.map((p) => p.identity),
        now,
      )
    : [];
}
