import {
  useCallback,
  useLayoutEffect,
  useRef,
  type MutableRefObject,
  type RefObject,
} from "react";
import { cleanCopy } from "./cleanCopy";
import { GHOST_MS, motionEnabled } from "./motion";

const NOOP = () => {};
const GHOST_DROPS = ["id", "role", "data-message"] as const;

interface ScrollMark {
  path: number[];
  top: number;
  left: number;
}

function pathTo(root: Element, node: Element): number[] {
  const path: number[] = [];
  let at: Element = node;
  while (at !== root && at.parentElement) {
    path.unshift(Array.prototype.indexOf.call(at.parentElement.children, at));
    at = at.parentElement;
  }
  return path;
}

function follow(root: Element, path: number[]): Element | null {
  let at: Element | null = root;
  for (const index of path) at = at?.children[index] ?? null;
  return at;
}

function scrollMarks(element: Element): ScrollMark[] {
  const marks: ScrollMark[] = [];
  for (const node of [element, ...element.querySelectorAll("*")]) {
    if (node.scrollTop || node.scrollLeft) {
      marks.push({
        path: pathTo(element, node),
        top: node.scrollTop,
        left: node.scrollLeft,
      });
    }
  }
  return marks;
}

// The ghost must never answer a query meant for the live element (ids, roles,
// message lookups), nor take the pointer or the focus.
function ghostOf(element: Element): HTMLElement {
  const clone = cleanCopy(element as HTMLElement, GHOST_DROPS);
  clone.setAttribute("aria-hidden", "true");
  clone.setAttribute("inert", "");
  clone.classList.remove("is-entering");
  clone.classList.add("is-leaving");
  return clone;
}

export function makeLeaveGhost(element: Element): () => void {
  const parent = element.parentElement;
  const box = element.getBoundingClientRect();
  if (!parent || (box.width === 0 && box.height === 0)) return NOOP;
  if (getComputedStyle(element).visibility === "hidden") return NOOP;

  const marks = scrollMarks(element);
  const clone = ghostOf(element);
  Object.assign(clone.style, {
    position: "fixed",
    left: `${box.left}px`,
    top: `${box.top}px`,
    width: `${box.width}px`,
    height: `${box.height}px`,
    right: "auto",
    bottom: "auto",
    margin: "0",
    pointerEvents: "none",
  });

  return () => {
    if (!parent.isConnected) return;
    parent.appendChild(clone);
    // A transformed or offset container moves fixed boxes; shift back by what it added.
    const landed = clone.getBoundingClientRect();
    clone.style.left = `${2 * box.left - landed.left}px`;
    clone.style.top = `${2 * box.top - landed.top}px`;
    for (const mark of marks) {
      const node = follow(clone, mark.path);
      if (node) {
        node.scrollTop = mark.top;
        node.scrollLeft = mark.left;
      }
    }
    setTimeout(() => clone.remove(), GHOST_MS);
  };
}

export function playLeaveGhost(element: Element | null | undefined): void {
  if (!element || !motionEnabled()) return;
  const show = makeLeaveGhost(element);
  queueMicrotask(() => {
    if (!element.isConnected) show();
  });
}

// Layout clean-ups run while the element is still in the document, so the ghost can
// be measured before React removes the original.
export function useLeaveGhost(ref: RefObject<Element | null>): void {
  useLayoutEffect(() => {
    const element = ref.current;
    return () => playLeaveGhost(element);
  }, [ref]);
}

// For elements that come and go while their component stays: the callback ref keeps
// the caller's own ref up to date and ghosts the element it last held.
export function useLeaveGhostRef<T extends Element>(
  ref?: MutableRefObject<T | null>,
): (node: T | null) => void {
  const held = useRef<T | null>(null);
  return useCallback(
    (node: T | null) => {
      if (ref) ref.current = node;
      if (node) held.current = node;
      else {
        playLeaveGhost(held.current);
        held.current = null;
      }
    },
    [ref],
  );
}
