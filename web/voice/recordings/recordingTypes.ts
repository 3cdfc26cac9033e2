import type { AudioSettings } from "../settings/audioSettings";
import type { CaptureOptions, InputMode } from "../settings/roomOptions";

export type TrackRole = "mic-input" | "mic-raw" | "mic-processed" | "incoming";

export interface RecordedParticipant {
  identity: string;
  name: string;
  volume: number;
}

/** A track the engine hands to a recorder. */
export interface RecordingTrackSpec {
  role: TrackRole;
  track: MediaStreamTrack;
  participant?: RecordedParticipant;
}

export interface RecordingArchive {
  fileName: string;
  data: Uint8Array;
}

export interface RetroArchive extends RecordingArchive {
  seconds: number;
}

/** What the engine tells a retro dump about itself. */
export interface RetroMeta {
  app: { version: string; platform: "desktop" | "web"; userAgent: string };
  room: string;
  local: { identity: string; name: string };
  settings: {
    audio: AudioSettings;
    capture: CaptureOptions;
    inputMode: InputMode;
    deafened: boolean;
  };
}

export const TRACK_FILES: Record<Exclude<TrackRole, "incoming">, string> = {
  "mic-input": "mic-input.wav",
  "mic-raw": "mic-raw.wav",
  "mic-processed": "mic-processed.wav",
};
