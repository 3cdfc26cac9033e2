import type { SpeakingChange } from "../levels/levelMonitor";
import type { VoiceRoom } from "../room/voiceRoom";

export interface SpeakingEntry {
  t: number;
  identity: string;
  speaking: boolean;
  source: "client" | "server";
}

const SERVER_POLL_MS = 250;

/**
 * Who spoke when, as the client's level monitor heard it and as the server's active-speaker
 * list says, both against one clock.
 */
export function startSpeakingLog(
  room: VoiceRoom,
  detector: {
    subscribe(listener: (change: SpeakingChange) => void): () => void;
  },
): { entries: SpeakingEntry[]; stop(): void } {
  const started = performance.now();
  const entries: SpeakingEntry[] = [];
  const t = () => Math.round(performance.now() - started) / 1000;
  const unsubscribe = detector.subscribe((change) =>
    entries.push({
      t: Math.round(change.at - started) / 1000,
      identity: change.identity,
      speaking: change.speaking,
      source: "client",
    }),
  );
  const speakingNow = () => {
    const set = new Set<string>();
    if (room.local.isSpeaking) set.add(room.local.identity);
    for (const person of room.remotes())
      if (person.isSpeaking) set.add(person.identity);
    return set;
  };
  let before = speakingNow();
  const timer = setInterval(() => {
    const now = speakingNow();
    for (const identity of now)
      if (!before.has(identity))
        entries.push({ t: t(), identity, speaking: true, source: "server" });
    for (const identity of before)
      if (!now.has(identity))
        entries.push({ t: t(), identity, speaking: false, source: "server" });
    before = now;
  }, SERVER_POLL_MS);
  return {
    entries,
    stop() {
      unsubscribe();
      clearInterval(timer);
    },
  };
}
