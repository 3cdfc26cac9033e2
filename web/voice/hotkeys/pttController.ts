import type { HotkeyAction, SideAction } from "../engine/voiceState";
import type { HotkeyBindings } from "./hotkeyActions";
import { listenOnWindow } from "./windowListeners";

/** What the controller reads and drives of the voice engine. */
export interface PttCallbacks {
  connected(): boolean;
  deafened(): boolean;
  pttMode(): boolean;
  micEnabled(): boolean;
  setMic(on: boolean): void;
  toggleMic(): void;
  toggleDeafen(): void;
  setPttActive(on: boolean): void;
  sideHeld: { current: SideAction | null };
  setSideTalk(action: SideAction | null): void;
  side(action: SideAction, pressed: boolean): void;
  ready(answer: boolean): void;
}

export interface PttController {
  handle(action: HotkeyAction, pressed: boolean): void;
  /** Window listeners for the actions the shell does not watch; returns their removal. */
  listen(target: Window, actions: readonly HotkeyAction[]): () => void;
  releaseAll(): void;
}

const isSide = (action: HotkeyAction): action is SideAction =>
  action === "command" || action === "whisper";

/** What each hotkey action does, for one set of bindings. */
export function createPttController(
  bindings: HotkeyBindings,
  engine: PttCallbacks,
): PttController {
  let pttHeld = false;
  let micBeforeSide = false;
  const { sideHeld } = engine;

  function pushToTalk(pressed: boolean) {
    if (pressed === pttHeld) return;
    pttHeld = pressed;
    engine.setPttActive(pressed);
    // A release after the mode left push-to-talk leaves the microphone as that mode set it.
    if (!pressed && !engine.pttMode()) return;
    if (engine.connected() && !engine.deafened() && sideHeld.current === null)
      engine.setMic(pressed);
  }

  function sideKey(action: SideAction, pressed: boolean) {
    if (pressed) {
      if (sideHeld.current !== null || engine.deafened()) return;
      sideHeld.current = action;
      engine.setSideTalk(action);
      micBeforeSide = false;
      if (engine.connected()) {
        micBeforeSide = engine.micEnabled();
        if (micBeforeSide) engine.setMic(false);
      }
      engine.side(action, true);
      return;
    }
    if (sideHeld.current !== action) return;
    sideHeld.current = null;
    engine.setSideTalk(null);
    if (engine.connected() && (engine.pttMode() ? pttHeld : micBeforeSide))
      engine.setMic(true);
    engine.side(action, false);
  }

  function handle(action: HotkeyAction, pressed: boolean) {
    if (bindings[action] === null) return;
    if (action === "ptt") pushToTalk(pressed);
    else if (isSide(action)) sideKey(action, pressed);
    else if (!pressed) return;
    else if (action === "ready" || action === "notReady")
      engine.ready(action === "ready");
    else if (!engine.connected()) return;
    else if (action === "mute") {
      // In push-to-talk mode the key alone decides the microphone.
      if (!engine.pttMode()) engine.toggleMic();
    } else engine.toggleDeafen();
  }

  return {
    handle,
    listen: (target, actions) =>
      listenOnWindow(target, actions, bindings, {
        handle,
        heldSide: () => sideHeld.current,
      }),
    releaseAll() {
      pushToTalk(false);
      if (sideHeld.current !== null) sideKey(sideHeld.current, false);
    },
  };
}
