import { InfoTip, SegmentPick } from "../../kit";
import type { VoiceEngine } from "../engine/voiceEngineTypes";
import { INPUT_MODES } from "./inputModes";

type ModeVoice = Pick<VoiceEngine, "state" | "setInputMode">;

/** The three ways the microphone switches on, side by side, with the current one's hint. */
export function ModePicker({ voice }: { voice: ModeVoice }) {
  const current = voice.state.inputMode;
  const hint = INPUT_MODES.find((info) => info.mode === current)?.hint;
  return (
    <div className="mic-mode-row">
      <div className="segmented" role="group" aria-label="Режим микрофона">
        <SegmentPick />
        {INPUT_MODES.map((info) => (
          <button
            key={info.mode}
            type="button"
            className={info.mode === current ? "segment is-active" : "segment"}
            aria-pressed={info.mode === current}
            onClick={() => void voice.setInputMode(info.mode)}
          >
            {info.label}
          </button>
        ))}
      </div>
      {hint && <InfoTip text={hint} />}
    </div>
  );
}
