import type { MicLevelReport } from "../engine/micProcessorSeam";

export const MIC_TEST_RATE = 48000;
export const MIC_TEST_SILENCE_S = 2.5;
export const MIC_TEST_READY_S = 1;
export const MIC_TEST_SPEECH_S = 8;
/** The speech phase may be finished by hand once this much is in. */
export const MIC_TEST_MIN_SPEECH_S = 3;

export type MicTestPhase = "preparing" | "silence" | "ready" | "speech";

/** What a test captured: the tested signal, the unprocessed one beside it, the gate's view. */
export interface MicTestRecording {
  sampleRate: number;
  silence: Float32Array;
  speech: Float32Array;
  raw?: { silence: Float32Array; speech: Float32Array };
  gate?: { silence: MicLevelReport[]; speech: MicLevelReport[] };
  deviceLabel: string;
  /** Why the chosen denoiser did not run: the test was recorded without it. */
  denoiserFailure?: string;
}

export interface MicCheckAnalysis {
  dead: boolean;
  voiceSec: number;
  speechDb: number | null;
  floorDb: number;
  snrDb: number | null;
  clipEvents: number;
  peakDb: number;
  gateCut: number | null;
  gateVoiceSec: number;
  gateLeak: number | null;
  clicks: number;
}

export type AdviceLevel = "bad" | "warn" | "info" | "ok";

export interface AdviceItem {
  level: AdviceLevel;
  title: string;
  detail?: string;
  fix?: {
    label: string;
    patch: Partial<import("../settings/audioSettings").AudioSettings>;
  };
}
