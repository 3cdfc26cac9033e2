import { useContext, useLayoutEffect, useMemo, useRef } from "react";
import { patternDelayMs, type MeterState } from "./meterCells";
import { LevelMeter } from "./levelMeter";
import { meterClockOf } from "./meterClock";
import { LevelsContext } from "./levelsContext";

interface TileRingProps {
  identity: string;
  columns: number;
  rows: number;
  state: MeterState;
  unstable: boolean;
}

// The meter writes its cells' classes itself (`LevelMeter`), on the room's one meter clock:
// a room full of speakers re-renders no tile for its levels, a speaking change rewrites only
// the cells whose class changed, and all meters that moved are drawn in the same frame.
export function TileRing({
  identity,
  columns,
  rows,
  state,
  unstable,
}: TileRingProps) {
  const levels = useContext(LevelsContext);
  const grid = useRef<HTMLDivElement>(null);
  const meter = useRef<LevelMeter | null>(null);
  const shown = useRef({ state, unstable });
  shown.current = { state, unstable };

  useLayoutEffect(() => {
    const root = grid.current;
    if (!root) return;
    const { state, unstable } = shown.current;
    const cells = Array.from(root.children) as HTMLElement[];
    const made = new LevelMeter(
      identity,
      cells,
      columns,
      rows,
      state,
      unstable,
    );
    meter.current = made;
    const release = levels ? meterClockOf(levels).add(made) : undefined;
    return () => {
      release?.();
      meter.current = null;
    };
  }, [levels, identity, columns, rows]);

  useLayoutEffect(() => {
    meter.current?.show(state, unstable);
  }, [state, unstable]);

  // The cells are made once for the grid's shape; their classes are the meter's from then on.
  // The pattern's stagger is set on every cell: it only shows on a cell that pulses.
  const cells = useMemo(() => {
    const made = [];
    for (let r = 0; r < rows; r += 1)
      for (let c = 0; c < columns; c += 1)
        made.push(
          <span
            key={`${r}-${c}`}
            className="cell"
            style={{ animationDelay: `${patternDelayMs(r, c)}ms` }}
          />,
        );
    return made;
  }, [columns, rows]);

  return (
    <div
      ref={grid}
      className="tile-ring"
      aria-hidden="true"
      style={{ gridTemplateColumns: `repeat(${columns}, 1fr)` }}
    >
      {cells}
    </div>
  );
}
