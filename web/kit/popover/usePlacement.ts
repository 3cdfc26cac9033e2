import {
  useLayoutEffect,
  useRef,
  useState,
  type CSSProperties,
  type DependencyList,
  type RefObject,
} from "react";
import type { PopoverPlacement } from "./place";

const UNPLACED: CSSProperties = {
  position: "fixed",
  left: 0,
  top: 0,
  visibility: "hidden",
};

// A popup is drawn once invisibly at 0, 0 to learn its size, then moved next to its
// anchor before the browser paints, so it never flashes in the wrong place.
export function usePlacement(
  ref: RefObject<HTMLElement | null>,
  place: (width: number, height: number) => PopoverPlacement,
  deps: DependencyList,
): { style: CSSProperties; placed: PopoverPlacement | null } {
  const [placed, setPlaced] = useState<PopoverPlacement | null>(null);
  const placeRef = useRef(place);
  placeRef.current = place;

  useLayoutEffect(() => {
    const node = ref.current;
    if (!node) return;
    // Layout sizes, not the box on screen: the entering animation scales the popup.
    setPlaced(placeRef.current(node.offsetWidth, node.offsetHeight));
  }, deps);

  const style: CSSProperties = placed
    ? { position: "fixed", left: placed.left, top: placed.top }
    : UNPLACED;
  return { style, placed };
}
