import type { HotkeyAction, SideAction } from "../engine/voiceState";
import {
  bindingKey,
  hasCtrlOrAlt,
  matchesBinding,
  mouseKeyOf,
} from "./bindingGrammar";
import type { HotkeyBindings } from "./hotkeyActions";

const TEXT_INPUT_TYPES = new Set([
  "text",
  "search",
  "url",
  "email",
  "password",
  "number",
  "tel",
]);

// Tab and Enter move and activate the keyboard focus; a binding on them still works but
// must not take that away.
const NAVIGATION_KEYS = new Set(["Tab", "Enter"]);

export function isTextField(element: Element | null): boolean {
  if (element instanceof HTMLInputElement)
    return TEXT_INPUT_TYPES.has(element.type);
  if (
    element instanceof HTMLTextAreaElement ||
    element instanceof HTMLSelectElement
  )
    return true;
  return (
    element instanceof HTMLElement &&
    (element.isContentEditable ||
      element.closest(
        "[contenteditable='true'], [contenteditable=''], [contenteditable='plaintext-only']",
      ) !== null)
  );
}

interface Pressing {
  handle(action: HotkeyAction, pressed: boolean): void;
  heldSide(): SideAction | null;
}

/**
 * Key and mouse listeners on the window for bindings the shell does not watch: they work
 * only while the window has the focus.
 */
export function listenOnWindow(
  target: Window,
  actions: readonly HotkeyAction[],
  bindings: HotkeyBindings,
  pressing: Pressing,
): () => void {
  if (actions.length === 0) return () => {};
  const bound = actions.flatMap((action) => {
    const binding = bindings[action];
    return binding === null ? [] : [{ action, binding }];
  });

  const keyDown = (event: KeyboardEvent) => {
    if (event.repeat) return;
    const typing = isTextField(target.document.activeElement);
    for (const { action, binding } of bound) {
      if (!matchesBinding(event.code, event, binding)) continue;
      // Typing a bound letter into a field is typing, unless the binding is a shortcut.
      if (typing && !hasCtrlOrAlt(binding)) continue;
      if (!NAVIGATION_KEYS.has(event.code)) event.preventDefault();
      pressing.handle(action, true);
    }
  };
  const keyUp = (event: KeyboardEvent) => {
    for (const { action, binding } of bound)
      if (bindingKey(binding) === event.code) pressing.handle(action, false);
  };
  const mouseDown = (event: MouseEvent) => {
    const key = mouseKeyOf(event.button);
    if (key === null) return;
    for (const { action, binding } of bound)
      if (matchesBinding(key, event, binding)) pressing.handle(action, true);
  };
  const mouseUp = (event: MouseEvent) => {
    const key = mouseKeyOf(event.button);
    for (const { action, binding } of bound)
      if (key !== null && bindingKey(binding) === key)
        pressing.handle(action, false);
  };
  // A key let go outside the window never reaches it; nothing may stay held.
  const blur = () => {
    if (actions.includes("ptt")) pressing.handle("ptt", false);
    const side = pressing.heldSide();
    if (side !== null && actions.includes(side)) pressing.handle(side, false);
  };

  target.addEventListener("keydown", keyDown);
  target.addEventListener("keyup", keyUp);
  target.addEventListener("mousedown", mouseDown);
  target.addEventListener("mouseup", mouseUp);
  target.addEventListener("blur", blur);
  return () => {
    target.removeEventListener("keydown", keyDown);
    target.removeEventListener("keyup", keyUp);
    target.removeEventListener("mousedown", mouseDown);
    target.removeEventListener("mouseup", mouseUp);
    target.removeEventListener("blur", blur);
  };
}
