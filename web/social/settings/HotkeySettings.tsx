import { InfoTip } from "../../kit";
import type { VoiceEngine } from "../../voice";
import {
  globalHotkeyHint,
  HotkeyField,
  hotkeyConflictFor,
} from "../../voice/hotkeys";
import { HOTKEY_SECTIONS } from "./hotkeyRows";

type KeysVoice = Pick<VoiceEngine, "state" | "setHotkey">;

/** One capture field per voice action, grouped as the actions are used. */
export function HotkeySettings({ voice }: { voice: KeysVoice }) {
  return (
    <div className="settings-stack">
      {HOTKEY_SECTIONS.map((section) => (
        <section
          key={section.rows[0]!.action}
          className="settings-section hotkey-rows"
        >
          {section.title && <h4>{section.title}</h4>}
          {section.rows.map((row) => (
            <div key={row.action} className="settings-row">
              <span className="settings-row-label">
                {row.label}
                <InfoTip text={row.tip} />
              </span>
              <HotkeyField
                label={row.fieldLabel}
                value={voice.state.hotkeys[row.action]}
                clearable
                conflict={hotkeyConflictFor(voice, row.action)}
                onChange={(binding) => voice.setHotkey(row.action, binding)}
              />
            </div>
          ))}
        </section>
      ))}
      <p className="settings-hint">
        Можно назначить клавишу, сочетание (например, Ctrl+Shift+M) или боковую
        кнопку мыши. {globalHotkeyHint(voice.state.pttGlobal)}
      </p>
    </div>
  );
}
