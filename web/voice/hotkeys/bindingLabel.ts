const KEY_LABELS: Readonly<Record<string, string>> = {
  Space: "Пробел",
  CapsLock: "Caps Lock",
  Tab: "Tab",
  Enter: "Enter",
  Backquote: "`",
  ShiftLeft: "Левый Shift",
  ShiftRight: "Правый Shift",
  ControlLeft: "Левый Ctrl",
  ControlRight: "Правый Ctrl",
  AltLeft: "Левый Alt",
  AltRight: "Правый Alt",
  MouseMiddle: "Колесо мыши",
  Mouse4: "Мышь 4",
  Mouse5: "Мышь 5",
};

function keyLabel(key: string): string {
  const known = KEY_LABELS[key];
  if (known !== undefined) return known;
  const letterOrDigit = /^(?:Key|Digit)(.)$/.exec(key);
  if (letterOrDigit) return letterOrDigit[1];
  const numpad = /^Numpad(.)$/.exec(key);
  if (numpad) return `Num ${numpad[1]}`;
  return key;
}

/** A binding as the user reads it: Ctrl+Shift+KeyM is Ctrl+Shift+M. */
export function bindingLabel(binding: string): string {
  const parts = binding.split("+");
  const key = parts.pop() ?? "";
  return [...parts, keyLabel(key)].join("+");
}

export function bindingLabelOrNone(binding: string | null): string {
  return binding === null ? "клавиша не назначена" : bindingLabel(binding);
}
