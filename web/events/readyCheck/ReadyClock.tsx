import type { ReadyCheckView } from "./readyCheckTracker";

const CELLS = 30;

/** How many of the clock's cells are still lit; the overlay shows the same count. */
export function readyClockCells(
  view: Pick<ReadyCheckView, "msLeft" | "totalMs">,
): number {
  if (view.totalMs <= 0) return 0;
  return Math.min(CELLS, Math.ceil((view.msLeft / view.totalMs) * CELLS));
}

const clockText = (seconds: number) =>
  `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, "0")}`;

/** The countdown as a row of cells that go out, with the time left beside it. */
export function ReadyClock({ view }: { view: ReadyCheckView }) {
  const lit = readyClockCells(view);
  return (
    <div
      className={view.red ? "ready-clock is-red" : "ready-clock"}
      role="img"
      aria-label={`Осталось ${view.secondsLeft} с`}
    >
      {Array.from({ length: CELLS }, (_, i) => (
        <span key={i} className={i < lit ? "is-lit" : undefined} />
      ))}
      <span className="ready-clock-time">{clockText(view.secondsLeft)}</span>
    </div>
  );
}
