import type { VoiceState } from "../engine/voiceState";
import {
  captureOptions,
  processorOptions,
  publishOptions,
} from "../settings/roomOptions";
import type { SideCapture } from "./sideSlot";

/**
 * Side tracks are captured as the main microphone is, on the active input device, and
 * processed by the denoiser alone: the voice gate would clip a key press's first words.
 */
export function sideCapture(state: VoiceState): SideCapture {
  const capture = { ...captureOptions(state.audioSettings) };
  if (state.activeInputDevice && state.activeInputDevice !== "default")
    capture.deviceId = state.activeInputDevice;
  const publish = publishOptions(state.audioSettings);
  const processor = processorOptions(state.audioSettings, "voice");
  return {
    capture,
    publish,
    processor,
    key: JSON.stringify([capture, publish, processor]),
  };
}
