import { useContext, useEffect, useRef, type CSSProperties } from "react";
import {
  METER_STEP_MS,
  MISSING_LEVELS_MAX,
  decayPeak,
  historyCell,
  patternCell,
  patternDelayMs,
  singleRowCell,
  type MeterState,
} from "./meterCells";
import { LevelsContext } from "./levelsContext";

interface TileRingProps {
  identity: string;
  columns: number;
  rows: number;
  state: MeterState;
  unstable: boolean;
}

// The meter writes its cells' classes itself on every level, so a room full of speakers
// does not re-render its tiles many times a second; it writes only the cells whose class
// changed, so a quiet voice costs no style work and no frame at all.
export function TileRing({
  identity,
  columns,
  rows,
  state,
  unstable,
}: TileRingProps) {
  const levels = useContext(LevelsContext);
  const grid = useRef<HTMLDivElement>(null);

  useEffect(() => {
    const root = grid.current;
    if (!levels || !root) return;
    const cells = Array.from(root.children) as HTMLElement[];
    const shown = cells.map((cell) => cell.className);
    const half = Math.ceil(columns / 2);
    let history: number[] = new Array<number>(half).fill(0);
    let held = 0;
    let peak = 0;
    let missing = 0;
    let live = false;
    let lastStep = 0;
    const draw = () =>
      cells.forEach((cell, i) => {
        const r = Math.floor(i / columns);
        const c = i % columns;
        const className = !live
          ? patternCell(r, c, rows, columns, state, unstable)
          : rows === 1
            ? singleRowCell(c, columns, peak, state, unstable)
            : historyCell(r, c, rows, columns, history, state, unstable);
        if (className === shown[i]) return;
        shown[i] = className;
        cell.className = className;
      });
    const onLevel = () => {
      const level = levels.get(identity);
      if (level === undefined) {
        missing += 1;
        if (live && missing > MISSING_LEVELS_MAX) {
          live = false;
          draw();
        }
        return;
      }
      missing = 0;
      live = true;
      if (rows === 1) {
        peak = decayPeak(level, peak);
      } else {
        held = Math.max(held, level);
        const now = performance.now();
        if (now - lastStep < METER_STEP_MS) return;
        lastStep = now;
        history = [held, ...history.slice(0, half - 1)];
        held = 0;
      }
      draw();
    };
    return levels.subscribe(onLevel);
  }, [levels, identity, columns, rows, state, unstable]);

  const cells = [];
  for (let r = 0; r < rows; r += 1) {
    for (let c = 0; c < columns; c += 1) {
      const className = patternCell(r, c, rows, columns, state, unstable);
      const style: CSSProperties | undefined =
        className === "cell is-lit"
          ? { animationDelay: `${patternDelayMs(r, c)}ms` }
          : undefined;
      cells.push(
        <span key={`${r}-${c}`} className={className} style={style} />,
      );
    }
  }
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
