import {
  useEffect,
  useLayoutEffect,
  useMemo,
  useReducer,
  useRef,
  useState,
} from "react";
import { drawnRows, RowHeights } from "./rowHeights";

/** A row's height before it is measured: one line of the journal. */
const ESTIMATED_ROW = 22;

/**
 * A virtualised list: only the rows in view (and a few around) are drawn, with a spacer in
 * place of the others on each side. Rows carry `data-row` with their index so that they are measured
 * once drawn; `rows` is the list shown, and a new one starts again from the top.
 */
export function useDrawnRows<T extends HTMLElement>(rows: readonly unknown[]) {
  const listRef = useRef<T>(null);
  const [view, setView] = useState({ top: 0, height: 0 });
  const heights = useMemo(
    () => new RowHeights(rows.length, ESTIMATED_ROW),
    [rows],
  );
  const [, remeasured] = useReducer((n: number) => n + 1, 0);

  const readView = () => {
    const list = listRef.current;
    if (list) setView({ top: list.scrollTop, height: list.clientHeight });
  };

  useLayoutEffect(() => {
    if (listRef.current) listRef.current.scrollTop = 0;
    readView();
  }, [rows]);

  useEffect(() => {
    window.addEventListener("resize", readView);
    return () => window.removeEventListener("resize", readView);
  }, []);

  // Drawn rows are measured after every draw; a height that changed draws again, which
  // settles as soon as every drawn row is known.
  useLayoutEffect(() => {
    let changed = false;
    for (const row of listRef.current?.querySelectorAll<HTMLElement>(
      "[data-row]",
    ) ?? []) {
      // A list out of sight measures nothing: its rows keep what they had.
      const height = row.getBoundingClientRect().height;
      if (height > 0 && heights.set(Number(row.dataset.row), height))
        changed = true;
    }
    if (changed) remeasured();
  });

  const { start, end } = drawnRows(heights, view.top, view.height);
  return {
    listRef,
    onScroll: readView,
    start,
    end,
    /** The heights of the rows not drawn, above and below those drawn. */
    above: heights.offsetOf(start),
    below: heights.total - heights.offsetOf(end),
  };
}
