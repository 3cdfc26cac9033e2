import { useEffect, useLayoutEffect, useRef, type RefObject } from "react";
import { flipChildren, placeIn, type Point } from "./flipChildren";
import { EASE_OUT, EASE_SPRING, MOTION_MS, movementEnabled } from "./motion";

const ARRIVAL_DELAY_MS = 60;

type Record = Map<HTMLElement, Point>;

function centres(root: HTMLElement): Record {
  const record: Record = new Map();
  for (const child of flipChildren(root)) {
    const box = placeIn(root, child);
    record.set(child, {
      x: box.left + box.width / 2,
      y: box.top + box.height / 2,
    });
  }
  return record;
}

function arrive(child: HTMLElement): void {
  child.animate(
    [
      { transform: "scale(0.92)", opacity: 0 },
      { transform: "none", opacity: 1 },
    ],
    {
      duration: MOTION_MS,
      delay: ARRIVAL_DELAY_MS,
      easing: EASE_SPRING,
      fill: "backwards",
    },
  );
}

// Changing row and column at once would fly across the grid; fading in place reads better.
function fadeInPlace(child: HTMLElement): void {
  child.animate([{ opacity: 0 }, { opacity: 1 }], {
    duration: MOTION_MS,
    easing: EASE_OUT,
  });
}

function slide(child: HTMLElement, dx: number, dy: number): void {
  child.animate(
    [{ transform: `translate(${dx}px, ${dy}px)` }, { transform: "none" }],
    { duration: MOTION_MS, easing: EASE_OUT },
  );
}

function play(before: Record, now: Record): void {
  for (const [child, at] of now) {
    const was = before.get(child);
    if (!was) {
      arrive(child);
      continue;
    }
    const dx = was.x - at.x;
    const dy = was.y - at.y;
    const acrossX = Math.abs(dx) >= 1;
    const acrossY = Math.abs(dy) >= 1;
    if (acrossX && acrossY) fadeInPlace(child);
    else if (acrossX || acrossY) slide(child, dx, dy);
  }
}

/**
 * Glides the children of a grid to their new places after every render, or, given a
 * `changeKey`, after the renders that change it (what decides the places: the children and
 * the grid's layout): a grid inside a view that renders many times a second then measures
 * nothing, and forces no layout, while its places stay as they are. Children are the
 * container's own elements as React keeps them; a resize only re-measures, so resizing
 * the window never animates.
 */
export function useFlipGrid(
  container: RefObject<HTMLElement | null>,
  changeKey?: string,
  limit = 12,
): void {
  const record = useRef<Record | null>(null);

  useLayoutEffect(
    () => {
      const root = container.current;
      const before = record.current;
      record.current = null;
      if (!root || !movementEnabled()) return;
      if (flipChildren(root).length > limit) return;
      const now = centres(root);
      record.current = now;
      if (before) play(before, now);
    },
    changeKey === undefined ? undefined : [container, changeKey, limit],
  );

  useEffect(() => {
    const root = container.current;
    if (!root || typeof ResizeObserver !== "function") return;
    const resizes = new ResizeObserver(() => {
      if (record.current) record.current = centres(root);
    });
    resizes.observe(root);
    return () => resizes.disconnect();
  }, [container]);
}
