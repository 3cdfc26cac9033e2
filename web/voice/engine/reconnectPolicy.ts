import type { ReconnectPolicy } from "../room/voiceRoom";
import { backoffDelay, type DelayRange } from "./backoff";

// Early retries are quick because most drops are short; later ones spread out so a whole
// channel coming back does not hit the server at the same moment.
export const VOICE_RECONNECT_RANGES: readonly DelayRange[] = [
  [300, 1500],
  [1000, 3000],
  [3000, 8000],
  [5000, 15000],
  [10000, 30000],
  [10000, 30000],
  [10000, 30000],
];

export function makeVoiceReconnectPolicy(
  random: () => number = Math.random,
): ReconnectPolicy {
  return (retryCount) =>
    retryCount >= VOICE_RECONNECT_RANGES.length
      ? "stop"
      : backoffDelay(VOICE_RECONNECT_RANGES, retryCount, random);
}

/** The client's own reconnects; after seven it stops and the failover watchdog takes over. */
export const voiceReconnectPolicy: ReconnectPolicy = makeVoiceReconnectPolicy();
