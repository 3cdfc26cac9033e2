import type { InputMode } from "./roomOptions";
import { readKey, removeKey, writeKey } from "./storage";

const INPUT_MODE_KEY = "ramb-lora:input-mode";
const INPUT_DEVICE_KEY = "ramb-lora:input-device";
const MIC_SETUP_KEY = "pelk:mic-setup";
const RETRO_AUDIO_KEY = "pelk:retro-audio";

const INPUT_MODES: readonly InputMode[] = ["voice", "vad", "ptt"];

export function loadInputMode(): InputMode {
  const stored = readKey(INPUT_MODE_KEY);
  return INPUT_MODES.find((mode) => mode === stored) ?? "vad";
}

export function saveInputMode(mode: InputMode): void {
  writeKey(INPUT_MODE_KEY, mode);
}

export function loadInputDevice(): string | null {
  return readKey(INPUT_DEVICE_KEY);
}

// "default" follows the system's choice, which is what no stored device means too.
export function saveInputDevice(deviceId: string): void {
  if (deviceId === "" || deviceId === "default") removeKey(INPUT_DEVICE_KEY);
  else writeKey(INPUT_DEVICE_KEY, deviceId);
}

export function isMicSetupDone(): boolean {
  return readKey(MIC_SETUP_KEY) === "done";
}

export function markMicSetupDone(): void {
  writeKey(MIC_SETUP_KEY, "done");
}

export function isRetroAudioOn(): boolean {
  return readKey(RETRO_AUDIO_KEY) === "on";
}

export function setRetroAudioPref(on: boolean): void {
  if (on) writeKey(RETRO_AUDIO_KEY, "on");
  else removeKey(RETRO_AUDIO_KEY);
}
