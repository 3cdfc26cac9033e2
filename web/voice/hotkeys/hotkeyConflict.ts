import type { HotkeyAction } from "../engine/voiceState";
import { bindingsClash } from "./bindingGrammar";
import { HOTKEY_ACTIONS, type HotkeyBindings } from "./hotkeyActions";

/** The shown name of another action whose binding clashes with this one, or null. */
export function conflictingActionName(
  bindings: HotkeyBindings,
  action: HotkeyAction,
  binding: string,
): string | null {
  const other = HOTKEY_ACTIONS.find(
    (info) =>
      info.action !== action &&
      bindings[info.action] !== null &&
      bindingsClash(binding, bindings[info.action] as string),
  );
  return other?.name ?? null;
}

/** The conflict check a capture field gets for one action of the engine. */
export function hotkeyConflictFor(
  voice: { state: { hotkeys: HotkeyBindings } },
  action: HotkeyAction,
): (binding: string) => string | null {
  return (binding) =>
    conflictingActionName(voice.state.hotkeys, action, binding);
}
