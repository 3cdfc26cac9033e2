// Binding texts: zero or more of Ctrl, Shift, Alt (each once, in that order) and one
// physical key code or mouse key, joined with "+". The shell reads the same names.

export type Modifier = "Ctrl" | "Shift" | "Alt";

const MODIFIERS: readonly Modifier[] = ["Ctrl", "Shift", "Alt"];

/** The modifier keys, bindable only alone, and the modifier each stands for. */
const MODIFIER_KEYS: Readonly<Record<string, Modifier>> = {
  ShiftLeft: "Shift",
  ShiftRight: "Shift",
  ControlLeft: "Ctrl",
  ControlRight: "Ctrl",
  AltLeft: "Alt",
  AltRight: "Alt",
};

/** Mouse buttons by the event's button number. */
const MOUSE_KEYS: Readonly<Record<number, string>> = {
  1: "MouseMiddle",
  3: "Mouse4",
  4: "Mouse5",
};

const NAMED_KEYS = new Set([
  "Space",
  "CapsLock",
  "Tab",
  "Enter",
  "Backquote",
  ...Object.values(MOUSE_KEYS),
]);

const PATTERN_KEYS =
  /^(Key[A-Z]|Digit[0-9]|Numpad[0-9]|F([1-9]|1[0-9]|2[0-4]))$/;

export interface ParsedBinding {
  modifiers: Modifier[];
  key: string;
}

/** Where the held modifier flags come from: a key or a mouse event. */
export interface ModifierFlags {
  ctrlKey: boolean;
  shiftKey: boolean;
  altKey: boolean;
}

export function isModifierKey(key: string): boolean {
  return key in MODIFIER_KEYS;
}

function isBindableKey(key: string): boolean {
  return NAMED_KEYS.has(key) || isModifierKey(key) || PATTERN_KEYS.test(key);
}

/** The binding's parts, or null when the text is no binding. */
export function parseBinding(text: string): ParsedBinding | null {
  const parts = text.split("+");
  const key = parts.pop() ?? "";
  if (!isBindableKey(key)) return null;
  if (isModifierKey(key) && parts.length > 0) return null;
  let next = 0;
  for (const part of parts) {
    const at = MODIFIERS.indexOf(part as Modifier, next);
    if (at < 0) return null;
    next = at + 1;
  }
  return { modifiers: parts as Modifier[], key };
}

export function isValidBinding(text: string): boolean {
  return parseBinding(text) !== null;
}

export function heldModifiers(flags: ModifierFlags): Modifier[] {
  return MODIFIERS.filter(
    (modifier) =>
      ({ Ctrl: flags.ctrlKey, Shift: flags.shiftKey, Alt: flags.altKey })[
        modifier
      ],
  );
}

function withModifiers(flags: ModifierFlags, key: string): string {
  return [...heldModifiers(flags), key].join("+");
}

/** A modifier key alone, anything else with the modifiers held. */
export function bindingFromKeyEvent(
  event: ModifierFlags & { code: string },
): string {
  return isModifierKey(event.code)
    ? event.code
    : withModifiers(event, event.code);
}

export function mouseKeyOf(button: number): string | null {
  return MOUSE_KEYS[button] ?? null;
}

/** The held modifiers and the mouse key; null for buttons that cannot be bound. */
export function bindingFromMouseEvent(
  event: ModifierFlags & { button: number },
): string | null {
  const key = mouseKeyOf(event.button);
  return key === null ? null : withModifiers(event, key);
}

/**
 * A modifier-key binding matches whatever else is held; any other binding wants exactly
 * its own modifiers.
 */
export function matchesBinding(
  key: string,
  flags: ModifierFlags,
  binding: string,
): boolean {
  const parsed = parseBinding(binding);
  if (!parsed || parsed.key !== key) return false;
  if (isModifierKey(key)) return true;
  return heldModifiers(flags).join("+") === parsed.modifiers.join("+");
}

/** The key of a binding, whatever its modifiers. */
export function bindingKey(binding: string): string {
  return binding.split("+").pop() ?? "";
}

export function hasCtrlOrAlt(binding: string): boolean {
  const modifiers = parseBinding(binding)?.modifiers ?? [];
  return modifiers.includes("Ctrl") || modifiers.includes("Alt");
}

function modifierKeyUsedBy(a: ParsedBinding, b: ParsedBinding): boolean {
  const modifier = MODIFIER_KEYS[a.key];
  return modifier !== undefined && b.modifiers.includes(modifier);
}

/** Two bindings that one press could set off: the same key, or a modifier key the other uses. */
export function bindingsClash(a: string, b: string): boolean {
  const first = parseBinding(a);
  const second = parseBinding(b);
  if (!first || !second) return false;
  return (
    first.key === second.key ||
    modifierKeyUsedBy(first, second) ||
    modifierKeyUsedBy(second, first)
  );
}
