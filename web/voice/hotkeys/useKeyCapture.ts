import { useEffect, useRef } from "react";
import {
  bindingFromKeyEvent,
  bindingFromMouseEvent,
  isModifierKey,
} from "./bindingGrammar";

export interface KeyCapture {
  onBinding(binding: string): void;
  onCancel(): void;
  /** Null when the field cannot be cleared. */
  onClear: (() => void) | null;
}

// One field captures at a time: starting another one cancels it.
let cancelCurrent: (() => void) | null = null;

/**
 * While capturing, the next key or mouse button pressed anywhere is the binding; nothing
 * else on the page sees it.
 */
export function useKeyCapture(capturing: boolean, capture: KeyCapture) {
  // The handlers may change while capturing; the capture itself must not restart.
  const latest = useRef(capture);
  latest.current = capture;
  useEffect(() => {
    if (!capturing) return;
    cancelCurrent?.();
    const cancel = () => latest.current.onCancel();
    cancelCurrent = cancel;
    // A modifier key pressed alone is bound when it is let go without another key.
    let waitingModifier: string | null = null;

    const keyDown = (event: KeyboardEvent) => {
      event.preventDefault();
      event.stopPropagation();
      if (event.repeat) return;
      const { onBinding, onCancel, onClear } = latest.current;
      if (event.code === "Escape") onCancel();
      else if (
        onClear &&
        (event.code === "Backspace" || event.code === "Delete")
      )
        onClear();
      else if (isModifierKey(event.code)) waitingModifier = event.code;
      else onBinding(bindingFromKeyEvent(event));
    };
    const keyUp = (event: KeyboardEvent) => {
      if (event.code === waitingModifier) latest.current.onBinding(event.code);
    };
    const mouseDown = (event: MouseEvent) => {
      const binding = bindingFromMouseEvent(event);
      if (binding === null) return;
      event.preventDefault();
      latest.current.onBinding(binding);
    };

    // Listening at once: a key pressed right after the click must not slip past to the
    // page. The press that started capturing has already passed the window by now.
    window.addEventListener("keydown", keyDown, true);
    window.addEventListener("keyup", keyUp, true);
    window.addEventListener("mousedown", mouseDown, true);
    return () => {
      if (cancelCurrent === cancel) cancelCurrent = null;
      window.removeEventListener("keydown", keyDown, true);
      window.removeEventListener("keyup", keyUp, true);
      window.removeEventListener("mousedown", mouseDown, true);
    };
  }, [capturing]);
}
