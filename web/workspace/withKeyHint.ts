import { bindingLabel } from "../voice/hotkeys";

/** A button's tip with its key, when one is bound. */
export function withKeyHint(text: string, binding: string | null): string {
  return binding ? `${text} · ${bindingLabel(binding)}` : text;
}
