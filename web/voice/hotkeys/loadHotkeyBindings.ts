import type { HotkeyAction } from "../engine/voiceState";
import { bindingsClash } from "./bindingGrammar";
import { loadBinding, saveBinding } from "./bindingStorage";
import {
  HOTKEY_ACTION_NAMES,
  actionInfo,
  type HotkeyBindings,
} from "./hotkeyActions";

/** Actions whose keys the ready-check answers give way to. */
const READY_YIELDS_TO: readonly HotkeyAction[] = [
  "ptt",
  "mute",
  "deafen",
  "command",
  "whisper",
];

/**
 * Clashes left over from older builds, settled in this order: each action gives way to
 * push-to-talk and to the actions whose names sort before its own.
 */
const CLEARED_ON_CLASH: readonly [HotkeyAction, readonly HotkeyAction[]][] = [
  ["mute", ["ptt", "command", "deafen"]],
  ["deafen", ["ptt", "command"]],
];

export interface LoadedBindings {
  bindings: HotkeyBindings;
  /** Actions whose stored binding clashed and was removed for good. */
  cleared: HotkeyAction[];
}

function clashesWithAny(
  bindings: HotkeyBindings,
  action: HotkeyAction,
  others: readonly HotkeyAction[],
): boolean {
  const own = bindings[action];
  return (
    own !== null &&
    others.some((other) => {
      const theirs = bindings[other];
      return theirs !== null && bindingsClash(own, theirs);
    })
  );
}

export function loadHotkeyBindings(): LoadedBindings {
  const bindings = Object.fromEntries(
    HOTKEY_ACTION_NAMES.map((action) => [action, loadBinding(action)]),
  ) as HotkeyBindings;
  // The ready answers only make way for this run; their stored keys stay.
  for (const action of ["ready", "notReady"] as const)
    if (clashesWithAny(bindings, action, READY_YIELDS_TO))
      bindings[action] = null;
  const cleared: HotkeyAction[] = [];
  for (const [action, others] of CLEARED_ON_CLASH) {
    if (!clashesWithAny(bindings, action, others)) continue;
    bindings[action] = null;
    saveBinding(action, null);
    cleared.push(action);
  }
  return { bindings, cleared };
}

export function clearedBindingsText(cleared: readonly HotkeyAction[]): string {
  const names = cleared.map((action) => `«${actionInfo(action).name}»`);
  return `Клавиша ${names.join(" и ")} совпадала с другой, сняли её. Назначьте новую в настройках`;
}
