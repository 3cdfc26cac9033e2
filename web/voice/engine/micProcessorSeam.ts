import type { MicProcessorOptions } from "../settings/roomOptions";
import type { TrackProcessorLike } from "../room/voiceRoom";
import type { DenoiserLoad } from "./voiceState";

// The engine plugs a microphone processor into the published track through these types;
// the processor itself (denoisers and the voice gate) is built elsewhere and handed in.

export const MIC_PROCESSOR_NAME = "ramb-lora-mic";

export interface MicLevelReport {
  levelDb: number;
  meanDb: number;
  open: boolean;
  thresholdDb: number;
}

export interface MicProcessorHandle extends TrackProcessorLike {
  /** The options it runs with: the last ones given, whether or not their denoiser started. */
  readonly currentOptions: MicProcessorOptions;
  update(options: MicProcessorOptions): Promise<void>;
  destroy?(): Promise<void>;
  /** Stops the work while nothing is to be sent; `resume` starts it again. */
  pause?(): Promise<void>;
  resume?(): Promise<void>;
  /** What is sent instead of the captured track, once running. */
  readonly processedTrack?: MediaStreamTrack;
}

/**
 * `onDenoiserFailed`: a denoiser could not start while the media client set the processor
 * up, or died while running; the processor then runs without it (the gate stays) instead of
 * failing. `sharedContext`: run on this context instead of one of its own.
 */
export type CreateMicProcessor = (
  options: MicProcessorOptions,
  onLevel: (report: MicLevelReport) => void,
  onDenoiserLoad: (load: DenoiserLoad | null) => void,
  onDenoiserFailed: (error: unknown) => void,
  sharedContext?: AudioContext | null,
) => MicProcessorHandle;

export function isMicProcessor(
  processor: TrackProcessorLike | undefined,
): processor is MicProcessorHandle {
  return (
    processor?.name === MIC_PROCESSOR_NAME &&
    typeof (processor as Partial<MicProcessorHandle>).update === "function"
  );
}
