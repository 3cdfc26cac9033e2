import { useEffect, useState } from "react";
import {
  nextRecentChange,
  noteSpeakers,
  recentSpeakers,
} from "./recentSpeakers";

/**
 * The people speaking now or lately, of those `present`; while `active`, the list is looked
 * at again when the next of them runs out of time, and not at all while nobody was heard.
 */
export function useRecentSpeakers(
  present: readonly string[],
  speaking: readonly string[],
  active: boolean,
): string[] {
  const [record, setRecord] = useState(() => ({
    seen: new Map<string, number>(),
    now: Date.now(),
  }));
  const speakingKey = speaking.join("\n");
  const presentKey = present.join("\n");

  useEffect(() => {
    const now = Date.now();
    const heard = speakingKey ? speakingKey.split("\n") : [];
    setRecord(({ seen }) => ({ seen: noteSpeakers(seen, heard, now), now }));
  }, [speakingKey]);

  useEffect(() => {
    if (!active) return;
    const here = presentKey ? presentKey.split("\n") : [];
    const next = nextRecentChange(record.seen, here, record.now);
    if (next === null) return;
    const timer = window.setTimeout(
      () => setRecord(({ seen }) => ({ seen, now: Date.now() })),
      next - record.now,
    );
    return () => window.clearTimeout(timer);
  }, [active, presentKey, record]);

  return active ? recentSpeakers(record.seen, present, record.now) : [];
}
