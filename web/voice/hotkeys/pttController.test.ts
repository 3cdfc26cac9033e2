import { afterEach, describe, expect, it } from "vitest";
import type { HotkeyAction, SideAction } from "../engine/voiceState";
import { HOTKEY_ACTION_NAMES, type HotkeyBindings } from "./hotkeyActions";
import { createPttController, type PttCallbacks } from "./pttController";

const NONE: HotkeyBindings = {
  ptt: null,
  mute: null,
  deafen: null,
  command: null,
  whisper: null,
  ready: null,
  notReady: null,
};

/** A stand-in engine that keeps the microphone and records what was asked of it. */
function fakeEngine(
  facts: Partial<{
    connected: boolean;
    deafened: boolean;
    ptt: boolean;
    mic: boolean;
  }> = {},
) {
  const state = {
    connected: true,
    deafened: false,
    ptt: true,
    mic: false,
    ...facts,
  };
  const calls: string[] = [];
  const callbacks: PttCallbacks = {
    connected: () => state.connected,
    deafened: () => state.deafened,
    pttMode: () => state.ptt,
    micEnabled: () => state.mic,
    setMic: (on) => {
      state.mic = on;
      calls.push(`mic ${on ? "on" : "off"}`);
    },
    toggleMic: () => calls.push("toggleMic"),
    toggleDeafen: () => calls.push("toggleDeafen"),
    setPttActive: (on) => calls.push(`pttActive ${on}`),
    sideHeld: { current: null as SideAction | null },
    setSideTalk: (action) => calls.push(`sideTalk ${action}`),
    side: (action, pressed) => calls.push(`side ${action} ${pressed}`),
    ready: (answer) => calls.push(`ready ${answer}`),
  };
  return { state, calls, callbacks };
}

const ALL: HotkeyBindings = {
  ptt: "Space",
  mute: "KeyM",
  deafen: "Ctrl+KeyD",
  command: "KeyC",
  whisper: "Mouse4",
  ready: "F8",
  notReady: "F9",
};

describe("what the actions do", () => {
  it("push-to-talk switches the microphone on a change only", () => {
    const { calls, callbacks } = fakeEngine();
    const controller = createPttController(ALL, callbacks);
    controller.handle("ptt", true);
    controller.handle("ptt", true);
    controller.handle("ptt", false);
    controller.handle("ptt", false);
    expect(calls).toEqual([
      "pttActive true",
      "mic on",
      "pttActive false",
      "mic off",
    ]);
  });

  it.each([
    ["not connected", { connected: false }],
    ["deafened", { deafened: true }],
  ])("push-to-talk leaves the microphone alone while %s", (_, facts) => {
    const { calls, callbacks } = fakeEngine(facts);
    const controller = createPttController(ALL, callbacks);
    controller.handle("ptt", true);
    controller.handle("ptt", false);
    expect(calls).toEqual(["pttActive true", "pttActive false"]);
  });

  it("a push-to-talk press while the command key is held does not touch the main microphone", () => {
    const { calls, callbacks } = fakeEngine();
    const controller = createPttController(ALL, callbacks);
    controller.handle("command", true);
    controller.handle("ptt", true);
    expect(calls).toEqual([
      "sideTalk command",
      "side command true",
      "pttActive true",
    ]);
    calls.length = 0;
    // Releasing the command key in push-to-talk mode: on, since push-to-talk is held.
    controller.handle("command", false);
    expect(calls).toEqual(["sideTalk null", "mic on", "side command false"]);
  });

  it("releasing the side key in push-to-talk mode leaves the microphone off when push-to-talk is up", () => {
    const { calls, callbacks } = fakeEngine();
    const controller = createPttController(ALL, callbacks);
    controller.handle("whisper", true);
    controller.handle("whisper", false);
    expect(calls).toEqual([
      "sideTalk whisper",
      "side whisper true",
      "sideTalk null",
      "side whisper false",
    ]);
  });

  it("outside push-to-talk a side key borrows the microphone and gives it back", () => {
    const { state, calls, callbacks } = fakeEngine({ ptt: false, mic: true });
    const controller = createPttController(ALL, callbacks);
    controller.handle("command", true);
    // A second side key while one is held is ignored, and so is its release.
    controller.handle("whisper", true);
    controller.handle("whisper", false);
    expect(state.mic).toBe(false);
    controller.handle("command", false);
    expect(state.mic).toBe(true);
    expect(calls).toEqual([
      "sideTalk command",
      "mic off",
      "side command true",
      "sideTalk null",
      "mic on",
      "side command false",
    ]);
  });

  it("side keys are ignored while deafened", () => {
    const { calls, callbacks } = fakeEngine({ deafened: true });
    createPttController(ALL, callbacks).handle("command", true);
    expect(calls).toEqual([]);
  });

  it.each([
    ["ready", true, true, ["ready true"]],
    ["notReady", true, true, ["ready false"]],
    ["ready", false, true, []],
    ["mute", true, false, ["toggleMic"]],
    // In push-to-talk mode the key alone decides the microphone.
    ["mute", true, true, []],
    ["mute", false, false, []],
    ["deafen", true, true, ["toggleDeafen"]],
    ["deafen", false, true, []],
  ] as const)(
    "%s pressed %s (push-to-talk mode %s)",
    (action, pressed, ptt, expected) => {
      const { calls, callbacks } = fakeEngine({ ptt });
      createPttController(ALL, callbacks).handle(action, pressed);
      expect(calls).toEqual(expected);
    },
  );

  it("mute and deafen do nothing out of voice; ready answers still go", () => {
    const { calls, callbacks } = fakeEngine({ connected: false, ptt: false });
    const controller = createPttController(ALL, callbacks);
    for (const action of ["mute", "deafen", "ready"] as const)
      controller.handle(action, true);
    expect(calls).toEqual(["ready true"]);
  });

  it("actions without a binding are ignored", () => {
    const { calls, callbacks } = fakeEngine();
    const controller = createPttController(NONE, callbacks);
    for (const action of HOTKEY_ACTION_NAMES) controller.handle(action, true);
    expect(calls).toEqual([]);
  });

  it("releaseAll lets go of push-to-talk and the held side key", () => {
    const { calls, callbacks } = fakeEngine({ ptt: false, mic: true });
    const controller = createPttController(ALL, callbacks);
    controller.handle("whisper", true);
    calls.length = 0;
    controller.releaseAll();
    expect(calls).toEqual(["sideTalk null", "mic on", "side whisper false"]);
    expect(callbacks.sideHeld.current).toBeNull();
  });

  it("a push-to-talk release after the mode changed leaves the microphone as the new mode set it", () => {
    const { state, calls, callbacks } = fakeEngine();
    const controller = createPttController(ALL, callbacks);
    controller.handle("ptt", true);
    state.ptt = false;
    controller.releaseAll();
    expect(calls).toEqual(["pttActive true", "mic on", "pttActive false"]);
  });
});

describe("window listeners", () => {
  let remove: () => void = () => {};
  afterEach(() => {
    remove();
    document.body.innerHTML = "";
  });

  /** Listens in push-to-talk mode unless told otherwise (mute works only outside it). */
  function listening(
    bindings: Partial<HotkeyBindings>,
    actions?: HotkeyAction[],
    ptt = true,
  ) {
    const engine = fakeEngine({ ptt });
    const all = { ...NONE, ...bindings };
    remove = createPttController(all, engine.callbacks).listen(
      window,
      actions ?? HOTKEY_ACTION_NAMES.filter((a) => all[a] !== null),
    );
    return engine;
  }

  const key = (
    type: "keydown" | "keyup",
    code: string,
    init: KeyboardEventInit = {},
  ) => {
    const event = new KeyboardEvent(type, {
      code,
      bubbles: true,
      cancelable: true,
      ...init,
    });
    (document.activeElement ?? document.body).dispatchEvent(event);
    return event;
  };

  const focus = (html: string) => {
    document.body.innerHTML = html;
    (document.body.firstElementChild as HTMLElement).focus();
  };

  it("presses on key down, ignores repeats and releases on key up whatever the modifiers", () => {
    const { calls } = listening({ ready: "Ctrl+F8" });
    expect(key("keydown", "F8").defaultPrevented).toBe(false);
    const down = key("keydown", "F8", { ctrlKey: true });
    expect(down.defaultPrevented).toBe(true);
    key("keydown", "F8", { ctrlKey: true, repeat: true });
    key("keyup", "F8");
    expect(calls).toEqual(["ready true"]);
  });

  it.each([
    ['<input type="text">', "KeyM", false],
    ['<input type="search">', "KeyM", false],
    ['<input type="number">', "KeyM", false],
    ["<textarea></textarea>", "KeyM", false],
    ["<select><option>1</option></select>", "KeyM", false],
    ['<div contenteditable="true" tabindex="0"></div>', "KeyM", false],
    ['<input type="checkbox">', "KeyM", true],
    ["<button>ok</button>", "KeyM", true],
    // A binding with Ctrl or Alt is a shortcut, even while typing.
    ['<input type="text">', "Ctrl+KeyM", true],
    ["<textarea></textarea>", "Alt+KeyM", true],
    ['<input type="text">', "Shift+KeyM", false],
  ])("focus in %s: %s works %s", (html, binding, works) => {
    focus(html);
    const { calls } = listening({ mute: binding }, undefined, false);
    const modifiers = {
      ctrlKey: binding.startsWith("Ctrl"),
      altKey: binding.startsWith("Alt"),
      shiftKey: binding.startsWith("Shift"),
    };
    const event = key("keydown", "KeyM", modifiers);
    expect(calls).toEqual(works ? ["toggleMic"] : []);
    expect(event.defaultPrevented).toBe(works);
  });

  it.each(["Tab", "Enter"])(
    "a binding on %s keeps the key's own job",
    (code) => {
      const { calls } = listening({ ptt: code });
      const event = key("keydown", code);
      expect(calls).toEqual(["pttActive true", "mic on"]);
      expect(event.defaultPrevented).toBe(false);
    },
  );

  it("the left Shift binding is pressed with or without other modifiers", () => {
    const { calls } = listening({ ptt: "ShiftLeft" });
    key("keydown", "ShiftLeft", { shiftKey: true, ctrlKey: true });
    key("keyup", "ShiftLeft");
    expect(calls).toEqual([
      "pttActive true",
      "mic on",
      "pttActive false",
      "mic off",
    ]);
  });

  it("mouse buttons press and release with exact modifiers, in text fields too", () => {
    focus('<input type="text">');
    const { calls } = listening({ command: "Alt+Mouse5", whisper: "Mouse4" });
    const mouse = (type: string, button: number, altKey = false) =>
      window.dispatchEvent(new MouseEvent(type, { button, altKey }));
    mouse("mousedown", 4);
    mouse("mousedown", 4, true);
    mouse("mouseup", 4);
    mouse("mousedown", 0);
    expect(calls).toEqual([
      "sideTalk command",
      "side command true",
      "sideTalk null",
      "side command false",
    ]);
  });

  it("losing the focus releases push-to-talk and the held side key", () => {
    const { calls } = listening({ ptt: "Space", whisper: "KeyW" });
    key("keydown", "Space");
    key("keydown", "KeyW");
    calls.length = 0;
    window.dispatchEvent(new Event("blur"));
    expect(calls).toEqual([
      "pttActive false",
      "sideTalk null",
      "side whisper false",
    ]);
  });

  it("only the listed actions are heard, and removal silences them", () => {
    const { calls } = listening(
      { ptt: "Space", mute: "KeyM" },
      ["mute"],
      false,
    );
    key("keydown", "Space");
    key("keydown", "KeyM");
    remove();
    key("keydown", "KeyM");
    expect(calls).toEqual(["toggleMic"]);
  });
});
