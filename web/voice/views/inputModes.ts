import { bindingLabel } from "../hotkeys/bindingLabel";
import type { VoiceEngine } from "../engine/voiceEngineTypes";
import type { InputMode } from "../settings/roomOptions";

export interface InputModeInfo {
  mode: InputMode;
  label: string;
  hint: string;
}

export const INPUT_MODES: readonly InputModeInfo[] = [
  {
    mode: "vad",
    label: "Активация",
    hint: "Микрофон открывается, только когда вы говорите громче порога.",
  },
  {
    mode: "ptt",
    label: "Рация",
    hint: "Микрофон работает, пока зажата клавиша.",
  },
  {
    mode: "voice",
    label: "Постоянно",
    hint: "Микрофон открыт всё время, пока вы его не выключите.",
  },
];

type VoiceView = Pick<VoiceEngine, "state">;

/** The push-to-talk key as a user reads it. */
export function pttKeyLabel(voice: VoiceView): string {
  const key = voice.state.pttKey;
  return key === null ? "клавиша не назначена" : bindingLabel(key);
}

/** How the microphone switches on now, in a few words for the voice bar. */
export function inputModeLabel(voice: VoiceView): string {
  switch (voice.state.inputMode) {
    case "ptt":
      return voice.state.pttActive
        ? "Рация · говорите"
        : `Рация · ${pttKeyLabel(voice)}`;
    case "vad":
      return "Активация голосом";
    default:
      return "Постоянно";
  }
}

export interface DeviceOption {
  value: string;
  label: string;
}

/** Input devices by id; a device the browser has not named yet gets its place in the list. */
export function deviceOptions(
  devices: readonly MediaDeviceInfo[],
): DeviceOption[] {
  return devices.map((device, index) => ({
    value: device.deviceId,
    label: device.label || `Микрофон ${index + 1}`,
  }));
}
