import { useEffect } from "react";
import type { InputMode } from "../settings/roomOptions";
import { HOTKEY_ACTION_NAMES, type HotkeyBindings } from "./hotkeyActions";
import type { HotkeyEngine } from "./hotkeyEngine";
import { registerHotkeys, unbindAllHotkeys } from "./hotkeyRegistration";

/** The voice engine as the signed-in page holds it, with its hotkey side. */
export interface VoiceWithHotkeys {
  state: { inputMode: InputMode; hotkeys: HotkeyBindings };
  keys: HotkeyEngine;
}

/**
 * Keeps the shell's global hotkeys and the window's listeners in step with the engine's
 * input mode and bindings, for as long as the engine lives.
 */
export function useVoiceHotkeys(voice: VoiceWithHotkeys): void {
  const engine = voice.keys;
  const mode = voice.state.inputMode;
  const bindings = HOTKEY_ACTION_NAMES.map(
    (action) => voice.state.hotkeys[action],
  );
  useEffect(
    () => registerHotkeys(engine, mode),
    // The run reads the bindings from the engine; these only say when to run again.
    [engine, mode, ...bindings],
  );
  useEffect(() => () => void unbindAllHotkeys(), []);
}
