import type { Recording } from "./feedbackTypes";

export interface RetroRecording extends Recording {
  seconds: number;
}

/** The voice engine's recording for a report; available only in a voice channel. */
export interface FeedbackRecorder {
  available: boolean;
  record(seconds: number, signal: AbortSignal): Promise<Recording>;
}

/** The last minute of audio kept by the retro recorder, when the user switched it on. */
export interface FeedbackRetro {
  enabled: boolean;
  /** The dump taken when the form opened; null when there is none. */
  snapshot: Promise<RetroRecording | null> | null;
  onEnable(): void;
}
