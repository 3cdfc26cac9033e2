import type { MenuItem } from "../../kit";
import type { VoiceEngine } from "../engine/voiceEngineTypes";
import type { InputMode } from "../settings/roomOptions";
import { deviceOptions, pttKeyLabel } from "./inputModes";

type MenuVoice = Pick<
  VoiceEngine,
  "state" | "switchInputDevice" | "setInputMode"
>;

/** The microphone menu of the voice bar: device, how it switches on, and the way to settings. */
export function micMenuItems(
  voice: MenuVoice,
  openSettings: () => void,
): MenuItem[] {
  const { state } = voice;
  const devices = deviceOptions(state.inputDevices);
  const deviceItems: MenuItem[] =
    devices.length === 0
      ? [
          {
            label: "По умолчанию",
            checked: true,
            disabled: true,
            onSelect: () => {},
          },
        ]
      : devices.map((device) => ({
          label: device.label,
          checked: device.value === state.activeInputDevice,
          onSelect: () => void voice.switchInputDevice(device.value),
        }));
  const mode = (value: InputMode, label: string): MenuItem => ({
    label,
    checked: state.inputMode === value,
    onSelect: () => void voice.setInputMode(value),
  });
  return [
    { type: "label", label: "Микрофон" },
    ...deviceItems,
    { type: "separator" },
    { type: "label", label: "Как включается" },
    mode("ptt", `Рация (${pttKeyLabel(voice)})`),
    mode("vad", "Активация голосом"),
    mode("voice", "Постоянно"),
    { type: "separator" },
    { label: "Настройки голоса…", icon: "sliders", onSelect: openSettings },
  ];
}
