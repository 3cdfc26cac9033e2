import { describe, expect, it } from "vitest";
import {
  bindingFromKeyEvent,
  bindingFromMouseEvent,
  bindingsClash,
  isValidBinding,
  matchesBinding,
} from "./bindingGrammar";
import { bindingLabel, bindingLabelOrNone } from "./bindingLabel";

const flags = (held = "") => ({
  ctrlKey: held.includes("C"),
  shiftKey: held.includes("S"),
  altKey: held.includes("A"),
});

describe("binding texts", () => {
  it.each([
    ["Space", true],
    ["Ctrl+Shift+Alt+KeyM", true],
    ["Alt+F24", true],
    ["Shift+Numpad0", true],
    ["Ctrl+Mouse4", true],
    ["MouseMiddle", true],
    ["ShiftLeft", true],
    ["Backquote", true],
    // Modifiers once each, in the order Ctrl, Shift, Alt.
    ["Shift+Ctrl+KeyM", false],
    ["Ctrl+Ctrl+KeyM", false],
    ["ctrl+KeyM", false],
    // Modifier keys only alone; modifiers never as the key.
    ["Ctrl+ShiftLeft", false],
    ["Ctrl", false],
    ["Ctrl+Shift", false],
    ["F25", false],
    ["F0", false],
    ["Digit10", false],
    ["Keym", false],
    ["Escape", false],
    ["ArrowUp", false],
    ["Mouse3", false],
    ["", false],
    ["Ctrl+", false],
  ])("%j is valid: %s", (text, valid) => {
    expect(isValidBinding(text)).toBe(valid);
  });

  it.each([
    ["Ctrl+Shift+KeyM", "Ctrl+Shift+M"],
    ["Space", "Пробел"],
    ["CapsLock", "Caps Lock"],
    ["Backquote", "`"],
    ["Alt+Digit7", "Alt+7"],
    ["Numpad4", "Num 4"],
    ["ControlRight", "Правый Ctrl"],
    ["AltLeft", "Левый Alt"],
    ["Shift+MouseMiddle", "Shift+Колесо мыши"],
    ["Mouse5", "Мышь 5"],
    ["F12", "F12"],
    // Refused texts are shown as they came, with the known key names translated.
    ["Ctrl+ArrowUp", "Ctrl+ArrowUp"],
  ])("%s is shown as %s", (binding, label) => {
    expect(bindingLabel(binding)).toBe(label);
  });

  it("says when nothing is bound", () => {
    expect(bindingLabelOrNone(null)).toBe("клавиша не назначена");
    expect(bindingLabelOrNone("Tab")).toBe("Tab");
  });
});

describe("bindings from events", () => {
  it.each([
    [{ code: "KeyM", ...flags("CS") }, "Ctrl+Shift+KeyM"],
    [{ code: "KeyM", ...flags("A") }, "Alt+KeyM"],
    [{ code: "Space", ...flags() }, "Space"],
    // A modifier key is taken alone, whatever its own flag says.
    [{ code: "ControlLeft", ...flags("C") }, "ControlLeft"],
    [{ code: "ShiftRight", ...flags("CS") }, "ShiftRight"],
  ])("key %j gives %s", (event, binding) => {
    expect(bindingFromKeyEvent(event)).toBe(binding);
  });

  it.each([
    [1, "", "MouseMiddle"],
    [3, "S", "Shift+Mouse4"],
    [4, "CA", "Ctrl+Alt+Mouse5"],
    [0, "", null],
    [2, "C", null],
  ])("mouse button %i with %j gives %s", (button, held, binding) => {
    expect(bindingFromMouseEvent({ button, ...flags(held) })).toBe(binding);
  });
});

describe("matching", () => {
  it.each([
    ["KeyM", "", "KeyM", true],
    ["KeyM", "C", "KeyM", false],
    ["KeyM", "C", "Ctrl+KeyM", true],
    ["KeyM", "CS", "Ctrl+KeyM", false],
    ["KeyN", "C", "Ctrl+KeyM", false],
    // A modifier-key binding matches with anything else held.
    ["ShiftLeft", "S", "ShiftLeft", true],
    ["ShiftLeft", "CSA", "ShiftLeft", true],
    ["ShiftRight", "S", "ShiftLeft", false],
    ["Mouse4", "A", "Alt+Mouse4", true],
    ["Mouse4", "", "Alt+Mouse4", false],
  ])("key %s with %j held against %s: %s", (key, held, binding, matches) => {
    expect(matchesBinding(key, flags(held), binding)).toBe(matches);
  });
});

describe("clashes", () => {
  it.each([
    ["KeyM", "Ctrl+KeyM", true],
    ["Ctrl+KeyM", "Alt+KeyM", true],
    ["ShiftLeft", "Shift+KeyQ", true],
    ["Shift+KeyQ", "ShiftRight", true],
    ["ControlLeft", "Ctrl+Alt+Mouse4", true],
    ["AltRight", "AltRight", true],
    ["ShiftLeft", "Ctrl+KeyQ", false],
    ["ShiftLeft", "ShiftRight", false],
    ["Ctrl+KeyM", "Ctrl+KeyN", false],
    ["Mouse4", "Mouse5", false],
  ])("%s and %s clash: %s", (a, b, clash) => {
    expect(bindingsClash(a, b)).toBe(clash);
    expect(bindingsClash(b, a)).toBe(clash);
  });
});
