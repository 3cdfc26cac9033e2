import { Select } from "../../kit";
import type { VoiceEngine } from "../engine/voiceEngineTypes";
import { deviceOptions } from "./inputModes";

type PickerVoice = Pick<VoiceEngine, "state" | "switchInputDevice">;

/** The microphone select; the browser lists nothing until a microphone was allowed once. */
export function DevicePicker({ voice }: { voice: PickerVoice }) {
  const options = deviceOptions(voice.state.inputDevices);
  if (options.length === 0)
    return (
      <Select
        aria-label="Микрофон"
        value="default"
        options={[{ value: "default", label: "Микрофон по умолчанию" }]}
        onChange={() => {}}
        disabled
      />
    );
  const active = voice.state.activeInputDevice;
  return (
    <Select
      aria-label="Микрофон"
      value={
        options.some((o) => o.value === active) ? active : options[0].value
      }
      options={options}
      onChange={(id) => void voice.switchInputDevice(id)}
    />
  );
}
