import type { InputMode } from "../settings/roomOptions";
import type { SideAction } from "../engine/voiceState";
import type { VoiceHotkeys } from "./voiceHotkeys";

/** The voice engine as the hotkey actions drive it. */
export interface HotkeyEngine {
  readonly hotkeys: VoiceHotkeys;
  keyFacts(): {
    connected: boolean;
    deafened: boolean;
    micEnabled: boolean;
    inputMode: InputMode;
  };
  /** Switches the microphone for a key without counting it as the user's mute. */
  setMicByKey(on: boolean): Promise<void>;
  toggleMic(): Promise<void>;
  toggleDeafen(): Promise<void>;
  showHotkeyError(text: string): void;
  readyKeyHandler: ((ready: boolean) => void) | null;
  sideKeyHandler: ((action: SideAction, pressed: boolean) => void) | null;
}
