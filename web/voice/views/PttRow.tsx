import { InfoTip } from "../../kit";
import type { VoiceEngine } from "../engine/voiceEngineTypes";
import { HotkeyField } from "../hotkeys/HotkeyField";
import { globalHotkeyHint } from "../hotkeys/globalHotkeyHint";
import { hotkeyConflictFor } from "../hotkeys/hotkeyConflict";

type PttVoice = Pick<VoiceEngine, "state" | "setHotkey">;

/** The push-to-talk key, and where it works or why the microphone will not open. */
export function PttRow({ voice }: { voice: PttVoice }) {
  const key = voice.state.hotkeys.ptt;
  return (
    <div className="ptt-settings">
      <HotkeyField
        label="Клавиша рации"
        value={key}
        clearable
        conflict={hotkeyConflictFor(voice, "ptt")}
        onChange={(binding) => voice.setHotkey("ptt", binding)}
      />
      {key !== null ? (
        <InfoTip text={globalHotkeyHint(voice.state.pttGlobal)} />
      ) : (
        <span className="error">
          Клавиша не назначена, в режиме рации микрофон не включится.
        </span>
      )}
    </div>
  );
}
