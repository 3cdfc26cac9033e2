import { logEvent } from "../../core/journal/journal";
import {
  onHotkey,
  removalOf,
  setGlobalHotkey,
  type Unlisten,
} from "../../core/bridge";
import type { HotkeyAction } from "../engine/voiceState";
import { SerialChain } from "../engine/serialChain";
import type { InputMode } from "../settings/roomOptions";
import { HOTKEY_ACTION_NAMES, type HotkeyBindings } from "./hotkeyActions";
import type { HotkeyEngine } from "./hotkeyEngine";
import { createPttController, type PttCallbacks } from "./pttController";

// One chain for the whole page: the shell's table must end as the last run left it, so
// runs never interleave, whichever engine started them.
const shellChain = new SerialChain();

const errorText = (error: unknown) =>
  error instanceof Error ? error.message : String(error);

/** Push-to-talk is bound only while it is the input mode. */
export function effectiveBindings(
  mode: InputMode,
  bindings: HotkeyBindings,
): HotkeyBindings {
  return { ...bindings, ptt: mode === "ptt" ? bindings.ptt : null };
}

function engineCallbacks(engine: HotkeyEngine): PttCallbacks {
  return {
    connected: () => engine.keyFacts().connected,
    deafened: () => engine.keyFacts().deafened,
    pttMode: () => engine.keyFacts().inputMode === "ptt",
    micEnabled: () => engine.keyFacts().micEnabled,
    setMic: (on) => void engine.setMicByKey(on),
    toggleMic: () => void engine.toggleMic(),
    toggleDeafen: () => void engine.toggleDeafen(),
    setPttActive: (on) => {
      logEvent("hotkey.ptt", { active: on });
      engine.hotkeys.setPttActive(on);
    },
    sideHeld: engine.hotkeys.sideHeld,
    setSideTalk: (action) => engine.hotkeys.setSideTalk(action),
    side: (action, pressed) => engine.sideKeyHandler?.(action, pressed),
    ready: (answer) => engine.readyKeyHandler?.(answer),
  };
}

/**
 * Hands the effective bindings to the shell and listens for what it could not take;
 * returns the run's end, which also stops it when a newer run supersedes it.
 */
export function registerHotkeys(
  engine: HotkeyEngine,
  mode: InputMode,
): () => void {
  const bindings = effectiveBindings(mode, engine.hotkeys.bindings);
  const controller = createPttController(bindings, engineCallbacks(engine));
  let superseded = false;
  let removeWindow: (() => void) | null = null;
  let removeShell: Unlisten | null = null;

  void shellChain.run(async () => {
    const registered = new Set<HotkeyAction>();
    for (const action of HOTKEY_ACTION_NAMES) {
      try {
        if (await setGlobalHotkey(action, bindings[action]))
          registered.add(action);
      } catch (error) {
        if (!superseded) engine.showHotkeyError(errorText(error));
      }
    }
    if (superseded) return;
    logEvent("hotkey.bind", { bindings, global: [...registered] });
    engine.hotkeys.setPttGlobal(registered.has("ptt"));
    removeWindow = controller.listen(
      window,
      HOTKEY_ACTION_NAMES.filter(
        (action) => bindings[action] !== null && !registered.has(action),
      ),
    );
    if (registered.size === 0) return;
    removeShell = removalOf(
      onHotkey((action, pressed) => {
        if (action !== "ptt") logEvent("hotkey.global", { action, pressed });
        if (registered.has(action as HotkeyAction))
          controller.handle(action as HotkeyAction, pressed);
      }),
    );
  });

  return () => {
    superseded = true;
    removeWindow?.();
    removeShell?.();
    controller.releaseAll();
  };
}

/** The end of the engine: the shell stops watching every key of it. */
export function unbindAllHotkeys(): Promise<void> {
  return shellChain.run(async () => {
    for (const action of HOTKEY_ACTION_NAMES)
      await setGlobalHotkey(action, null).catch(() => false);
  });
}
