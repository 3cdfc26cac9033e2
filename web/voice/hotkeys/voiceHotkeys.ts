import { toast } from "../../kit";
import type { HotkeyAction, SideAction } from "../engine/voiceState";
import { isValidBinding } from "./bindingGrammar";
import { saveBinding } from "./bindingStorage";
import type { HotkeyBindings } from "./hotkeyActions";
import { conflictingActionName } from "./hotkeyConflict";
import {
  clearedBindingsText,
  loadHotkeyBindings,
  type LoadedBindings,
} from "./loadHotkeyBindings";

const CLEARED_NOTICE_DELAY_MS = 1500;
const CLEARED_NOTICE_MS = 10000;

function announceCleared(cleared: readonly HotkeyAction[]) {
  if (cleared.length === 0) return;
  // After start-up, so that the notice is not lost among the page's first toasts.
  setTimeout(
    () => toast(clearedBindingsText(cleared), { duration: CLEARED_NOTICE_MS }),
    CLEARED_NOTICE_DELAY_MS,
  );
}

/** The voice engine's hotkey state: the bindings and what the keys hold right now. */
export class VoiceHotkeys {
  bindings: HotkeyBindings;
  pttActive = false;
  /** The shell took the push-to-talk binding at the last registration. */
  pttGlobal = false;
  sideTalk: SideAction | null = null;
  /** The side key held, shared by every controller of this engine. */
  readonly sideHeld: { current: SideAction | null } = { current: null };

  constructor(
    private readonly changed: () => void,
    loaded: LoadedBindings = loadHotkeyBindings(),
  ) {
    this.bindings = loaded.bindings;
    announceCleared(loaded.cleared);
  }

  /** A binding that is no binding, or clashes with another action's, changes nothing. */
  set = (action: HotkeyAction, binding: string | null) => {
    if (
      binding !== null &&
      (!isValidBinding(binding) ||
        conflictingActionName(this.bindings, action, binding) !== null)
    )
      return;
    saveBinding(action, binding);
    this.bindings = { ...this.bindings, [action]: binding };
    this.changed();
  };

  setPttActive(on: boolean) {
    this.pttActive = on;
    this.changed();
  }

  setPttGlobal(on: boolean) {
    this.pttGlobal = on;
    this.changed();
  }

  setSideTalk(action: SideAction | null) {
    this.sideTalk = action;
    this.changed();
  }
}
