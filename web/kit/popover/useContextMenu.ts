import { useCallback, useState, type MouseEvent } from "react";
import type { AnchorRect } from "./place";

interface ContextMenuState<T> {
  target: T | null;
  anchor: AnchorRect | null;
}

const CLOSED = { target: null, anchor: null };

// The caller renders a `Menu` at `anchor` while it is set; `target` says what the menu
// is about (a message, a person, a channel).
export function useContextMenu<T = unknown>() {
  const [state, setState] = useState<ContextMenuState<T>>(CLOSED);

  const open = useCallback((event: MouseEvent, target: T) => {
    event.preventDefault();
    event.stopPropagation();
    setState({
      target,
      anchor: DOMRect.fromRect({ x: event.clientX, y: event.clientY }),
    });
  }, []);

  // For the keyboard (the context-menu key, Shift+F10): anchored at the element.
  const openAt = useCallback((anchor: AnchorRect, target: T) => {
    setState({ target, anchor });
  }, []);

  const close = useCallback(() => setState(CLOSED), []);

  return { target: state.target, anchor: state.anchor, open, openAt, close };
}
