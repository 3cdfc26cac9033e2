const KEY_PREFIX = /^(Key|Digit)/;

const KEY_WORDS: Readonly<Record<string, string>> = {
  Control: "Ctrl",
  ControlLeft: "Ctrl",
  ControlRight: "Ctrl",
  ShiftLeft: "Shift",
  ShiftRight: "Shift",
  AltLeft: "Alt",
  AltRight: "Alt",
};

/** A binding such as "ControlLeft+KeyB" as the user reads it: "Ctrl+B". */
export function bindingText(binding: string): string {
  return binding
    .split("+")
    .map((key) => KEY_WORDS[key] ?? key.replace(KEY_PREFIX, ""))
    .join("+");
}

/** A button's tip with its key, when one is bound. */
export function withKeyHint(text: string, binding: string | null): string {
  return binding ? `${text} · ${bindingText(binding)}` : text;
}
