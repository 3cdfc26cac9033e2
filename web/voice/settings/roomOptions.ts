import {
  QUALITY_BITRATES,
  type AudioSettings,
  type SpeechProfile,
} from "./audioSettings";

export type InputMode = "voice" | "vad" | "ptt";

/** What the microphone is captured with. */
export interface CaptureOptions {
  echoCancellation: boolean;
  noiseSuppression: boolean;
  autoGainControl: boolean;
  channelCount?: number;
  deviceId?: string;
}

/** How the microphone is sent. */
export interface PublishOptions {
  audioPreset: { maxBitrate: number };
  dtx: boolean;
  red: boolean;
  forceStereo: boolean;
}

export type Denoiser = "rnnoise" | "deepfilter";

export interface MicProcessorOptions {
  denoiser: Denoiser | null;
  gateEnabled: boolean;
  autoThreshold: boolean;
  thresholdDb: number;
  speechOnly: boolean;
  speechProfile: SpeechProfile;
}

export function captureOptions(settings: AudioSettings): CaptureOptions {
  // Music goes out as played: every browser treatment would colour it.
  if (settings.quality === "music")
    return {
      echoCancellation: false,
      noiseSuppression: false,
      autoGainControl: false,
      channelCount: 2,
    };
  return {
    echoCancellation: settings.echoCancellation,
    // The browser's own suppressor runs only when no denoiser of ours does.
    noiseSuppression:
      settings.noiseSuppression &&
      !settings.enhancedNoiseSuppression &&
      !settings.deepFilter,
    autoGainControl: settings.autoGainControl,
  };
}

export function publishOptions(settings: AudioSettings): PublishOptions {
  return {
    audioPreset: { maxBitrate: QUALITY_BITRATES[settings.quality] },
    dtx: true,
    red: true,
    forceStereo: settings.quality === "music",
  };
}

export function processorOptions(
  settings: AudioSettings,
  mode: InputMode,
): MicProcessorOptions | null {
  let denoiser: Denoiser | null = null;
  if (settings.quality !== "music") {
    if (settings.deepFilter) denoiser = "deepfilter";
    else if (settings.enhancedNoiseSuppression) denoiser = "rnnoise";
  }
  const gateEnabled = mode === "vad";
  // Music is sent untouched, and so is a plain open microphone.
  if (settings.quality === "music" || (!denoiser && !gateEnabled)) return null;
  return {
    denoiser,
    gateEnabled,
    autoThreshold: settings.vadAuto,
    thresholdDb: settings.vadThresholdDb,
    speechOnly: settings.vadSpeechOnly,
    speechProfile: settings.vadSpeechProfile,
  };
}
