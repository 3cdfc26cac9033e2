import type { RoomConnectionState } from "../room/voiceRoom";
import type { MicLevelSummary } from "./micLevelAccumulator";

/** One statistics sample, as problem reports carry it and the support console charts it. */
export interface VoiceMetricsSample extends Partial<MicLevelSummary> {
  t: number;
  state: RoomConnectionState;
  micOn: boolean;
  ptt: boolean;
  deafened: boolean;
  rttMs?: number;
  lossPct?: number;
  inLossPct?: number;
  jitterMs?: number;
  concealedPct?: number;
  path?: string;
  participants: number;
  denoiserPct?: number;
}

const KEEP_MS = 600_000;
const KEEP_MAX = 700;

// Page-wide: the samples outlive a room, so a report after a drop still shows the call.
let samples: VoiceMetricsSample[] = [];

export function pushVoiceMetrics(sample: VoiceMetricsSample): void {
  samples.push(sample);
  if (samples.length > KEEP_MAX || sample.t - samples[0].t > KEEP_MS)
    samples = samples.filter((s) => sample.t - s.t <= KEEP_MS).slice(-KEEP_MAX);
}

/** The samples of the last ten minutes. */
export function recentVoiceMetrics(now = Date.now()): VoiceMetricsSample[] {
  return samples.filter((s) => now - s.t <= KEEP_MS);
}

export function resetVoiceMetricsForTests(): void {
  samples = [];
}
