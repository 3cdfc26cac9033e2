import type { PointerEvent as ReactPointerEvent } from "react";
import type { DragSpec } from "./dragTypes";
import { startDrag } from "./startDrag";

// A press meant for typing or for a control of its own selects text instead of dragging.
const NO_DRAG =
  'input, textarea, select, [contenteditable]:not([contenteditable="false"]), [data-no-drag]';

/** Spread onto an element to make it a drag source; `getSpec` says what this press carries. */
export function dragSourceProps(getSpec: () => DragSpec | null) {
  return {
    "data-drag": "",
    onPointerDown: (event: ReactPointerEvent<HTMLElement>) => {
      if (event.button !== 0 || event.pointerType === "touch") return;
      const target = event.target as Element;
      if (target.closest?.(NO_DRAG)) return;
      const spec = getSpec();
      if (spec) startDrag(event.nativeEvent, event.currentTarget, spec);
    },
  };
}
