import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { currentToasts, setToasts } from "../../kit/toasts/toastStore";
import { loadBinding, saveBinding } from "./bindingStorage";
import { clearedBindingsText, loadHotkeyBindings } from "./loadHotkeyBindings";
import { VoiceHotkeys } from "./voiceHotkeys";

beforeEach(() => localStorage.clear());

describe("stored bindings", () => {
  it.each([
    ["ready", null, "F8"],
    ["ready", "none", null],
    ["ready", "Ctrl+KeyR", "Ctrl+KeyR"],
    ["ready", "Shift+Ctrl+KeyR", "F8"],
    ["ptt", null, "Space"],
    ["ptt", "garbage", "Space"],
    ["mute", null, null],
    ["mute", "none", null],
    ["mute", "KeyM", "KeyM"],
  ] as const)("%s stored as %j loads as %j", (action, stored, loaded) => {
    const key =
      action === "ptt" ? "ramb-lora:ptt-key" : `pelk:hotkey:${action}`;
    if (stored !== null) localStorage.setItem(key, stored);
    expect(loadBinding(action)).toBe(loaded);
  });

  it("removing a binding stores none where a default exists and removes the key elsewhere", () => {
    saveBinding("notReady", "KeyN");
    expect(localStorage.getItem("pelk:hotkey:not-ready")).toBe("KeyN");
    saveBinding("notReady", null);
    expect(localStorage.getItem("pelk:hotkey:not-ready")).toBe("none");
    expect(loadBinding("notReady")).toBeNull();
    saveBinding("whisper", "KeyW");
    saveBinding("whisper", null);
    expect(localStorage.getItem("pelk:hotkey:whisper")).toBeNull();
  });
});

describe("clashes settled at load", () => {
  const store = (entries: Record<string, string>) => {
    for (const [key, value] of Object.entries(entries))
      localStorage.setItem(key, value);
  };

  it("drops a clashing ready answer for this run only", () => {
    store({ "pelk:hotkey:command": "F8", "pelk:hotkey:whisper": "Alt+F9" });
    const { bindings, cleared } = loadHotkeyBindings();
    expect(bindings).toMatchObject({ ready: null, notReady: null });
    expect(cleared).toEqual([]);
    expect(localStorage.getItem("pelk:hotkey:ready")).toBeNull();
  });

  it.each([
    [
      "mute gives way to deafen",
      { "pelk:hotkey:mute": "KeyM", "pelk:hotkey:deafen": "Ctrl+KeyM" },
      { mute: null, deafen: "Ctrl+KeyM" },
      ["mute"],
    ],
    [
      "both give way to push-to-talk",
      {
        "ramb-lora:ptt-key": "ShiftLeft",
        "pelk:hotkey:mute": "Shift+KeyM",
        "pelk:hotkey:deafen": "Shift+KeyD",
      },
      { ptt: "ShiftLeft", mute: null, deafen: null },
      ["mute", "deafen"],
    ],
    [
      "deafen gives way to command",
      { "pelk:hotkey:deafen": "KeyC", "pelk:hotkey:command": "KeyC" },
      { deafen: null, command: "KeyC" },
      ["deafen"],
    ],
    [
      "whisper never gives way",
      { "pelk:hotkey:mute": "KeyW", "pelk:hotkey:whisper": "KeyW" },
      { mute: "KeyW", whisper: "KeyW" },
      [],
    ],
  ])("%s", (_, stored, expected, cleared) => {
    store(stored);
    const loaded = loadHotkeyBindings();
    expect(loaded.bindings).toMatchObject(expected);
    expect(loaded.cleared).toEqual(cleared);
    for (const action of cleared)
      expect(localStorage.getItem(`pelk:hotkey:${action}`)).toBeNull();
  });

  describe("the notice", () => {
    afterEach(() => {
      setToasts([]);
      vi.useRealTimers();
    });

    it("comes a moment after start and names the cleared actions", () => {
      vi.useFakeTimers();
      store({ "ramb-lora:ptt-key": "KeyM", "pelk:hotkey:mute": "KeyM" });
      new VoiceHotkeys(() => {});
      vi.advanceTimersByTime(1499);
      expect(currentToasts()).toEqual([]);
      vi.advanceTimersByTime(1);
      expect(currentToasts()).toMatchObject([
        {
          text: "Клавиша «Выключить микрофон» совпадала с другой, сняли её. Назначьте новую в настройках",
          life: 10000,
        },
      ]);
    });

    it("joins two names with «и»", () => {
      expect(clearedBindingsText(["mute", "deafen"])).toBe(
        "Клавиша «Выключить микрофон» и «Выключить звук» совпадала с другой, сняли её. Назначьте новую в настройках",
      );
    });

    it("stays away when nothing was cleared", () => {
      vi.useFakeTimers();
      new VoiceHotkeys(() => {});
      vi.runAllTimers();
      expect(currentToasts()).toEqual([]);
    });
  });
});
