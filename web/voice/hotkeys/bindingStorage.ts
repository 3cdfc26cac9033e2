import type { HotkeyAction } from "../engine/voiceState";
import { readKey, removeKey, writeKey } from "../settings/storage";
import { actionInfo } from "./hotkeyActions";
import { isValidBinding } from "./bindingGrammar";

// Stored values: the binding text, "none" for an action the user unbound on purpose, and
// nothing for the default.
const UNBOUND = "none";

export function loadBinding(action: HotkeyAction): string | null {
  const { storageKey, defaultBinding } = actionInfo(action);
  const stored = readKey(storageKey);
  if (stored === UNBOUND) return null;
  if (stored !== null && isValidBinding(stored)) return stored;
  return defaultBinding;
}

export function saveBinding(action: HotkeyAction, binding: string | null) {
  const { storageKey, defaultBinding } = actionInfo(action);
  if (binding !== null) writeKey(storageKey, binding);
  else if (defaultBinding !== null) writeKey(storageKey, UNBOUND);
  else removeKey(storageKey);
}
