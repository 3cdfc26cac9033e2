import type { DragPoint } from "./dragTypes";

/** The two attributes that make an element a drop target. */
export function dropTargetProps(scope: string, key: string) {
  return { "data-drop": scope, "data-drop-key": key };
}

// Attribute values are compared as they are: a scope is text, never part of a selector.
function targetOf(start: Element | null, scope: string): Element | null {
  for (let at = start; at; at = at.parentElement) {
    if (at.getAttribute("data-drop") === scope) return at;
  }
  return null;
}

export interface Hit {
  under: Element | null;
  key: string | null;
}

export function hitTest(point: DragPoint, scope: string): Hit {
  const under = document.elementFromPoint(point.x, point.y);
  const target = targetOf(under, scope);
  return { under, key: target?.getAttribute("data-drop-key") ?? null };
}
