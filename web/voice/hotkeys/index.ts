// Hotkey actions and push-to-talk, as the rest of the client sees them.
export {
  HOTKEY_ACTIONS,
  HOTKEY_ACTION_NAMES,
  actionInfo,
  type HotkeyActionInfo,
  type HotkeyBindings,
} from "./hotkeyActions";
export {
  bindingFromKeyEvent,
  bindingFromMouseEvent,
  bindingsClash,
  isValidBinding,
  matchesBinding,
  parseBinding,
} from "./bindingGrammar";
export { bindingLabel, bindingLabelOrNone } from "./bindingLabel";
export { loadBinding, saveBinding } from "./bindingStorage";
export { loadHotkeyBindings } from "./loadHotkeyBindings";
export { conflictingActionName, hotkeyConflictFor } from "./hotkeyConflict";
export {
  createPttController,
  type PttCallbacks,
  type PttController,
} from "./pttController";
export { HotkeyField } from "./HotkeyField";
export { globalHotkeyHint } from "./globalHotkeyHint";
export { VoiceHotkeys } from "./voiceHotkeys";
export type { HotkeyEngine } from "./hotkeyEngine";
export { useVoiceHotkeys, type VoiceWithHotkeys } from "./useVoiceHotkeys";
