import { useLayoutEffect, useRef, useState, type RefObject } from "react";

export interface PickPlace {
  top: number;
  height: number;
  /** Placed at once, without sliding there. */
  instant: boolean;
}

/**
 * Where the trial design's highlight sits: on the selected row. It slides between rows, but
 * jumps when first placed, when the rows changed, and while an arrow key repeats.
 */
export function useSearchPick(
  list: RefObject<HTMLElement | null>,
  selectedKey: string | null,
  rowSet: string,
  repeating: RefObject<boolean>,
  enabled: boolean,
): PickPlace | null {
  const [place, setPlace] = useState<PickPlace | null>(null);
  const lastRowSet = useRef<string | null>(null);

  useLayoutEffect(() => {
    if (!enabled || selectedKey === null || !list.current) {
      setPlace(null);
      return;
    }
    const row = [
      ...list.current.querySelectorAll<HTMLElement>("[data-row-key]"),
    ].find((el) => el.dataset.rowKey === selectedKey);
    if (!row) return setPlace(null);
    const changed = lastRowSet.current !== rowSet;
    lastRowSet.current = rowSet;
    setPlace((before) => ({
      top: row.offsetTop,
      height: row.offsetHeight,
      instant: before === null || changed || repeating.current === true,
    }));
  }, [list, selectedKey, rowSet, repeating, enabled]);

  return place;
}
