import type { ClockedMeter } from "./meterClock";
import {
  MISSING_LEVELS_MAX,
  decayPeak,
  historyCell,
  patternCell,
  singleRowCell,
  type MeterState,
} from "./meterCells";

/**
 * One tile's meter: what it has measured of a voice and the classes of its cells, which it
 * writes itself (only those that changed), so that neither a level nor a speaking change
 * makes React rewrite them.
 */
export class LevelMeter implements ClockedMeter {
  private readonly shown: string[];
  private readonly next: string[];
  private history: number[];
  private held = 0;
  private peak = 0;
  private missing = 0;
  private live = false;

  constructor(
    readonly identity: string,
    private readonly cells: readonly HTMLElement[],
    private readonly columns: number,
    private readonly rows: number,
    private state: MeterState,
    private unstable: boolean,
  ) {
    this.shown = cells.map((cell) => cell.className);
    this.next = [...this.shown];
    this.history = new Array<number>(Math.ceil(columns / 2)).fill(0);
    this.picture();
    this.draw();
  }

  /** The tile's state changed: drawn at once, beside the tile's own change. */
  show(state: MeterState, unstable: boolean) {
    if (state === this.state && unstable === this.unstable) return;
    this.state = state;
    this.unstable = unstable;
    this.picture();
    this.draw();
  }

  take(level: number | undefined, step: boolean): boolean {
    if (level === undefined) {
      this.missing += 1;
      if (!this.live || this.missing <= MISSING_LEVELS_MAX) return false;
      this.live = false;
      return this.picture();
    }
    this.missing = 0;
    this.live = true;
    if (this.rows === 1) this.peak = decayPeak(level, this.peak);
    else {
      this.held = Math.max(this.held, level);
      if (!step) return false;
      this.history = [this.held, ...this.history.slice(0, -1)];
      this.held = 0;
    }
    return this.picture();
  }

  draw() {
    this.cells.forEach((cell, i) => {
      if (this.next[i] === this.shown[i]) return;
      this.shown[i] = this.next[i];
      cell.className = this.next[i];
    });
  }

  /** Works out every cell's class; answers whether any differs from what is shown. */
  private picture(): boolean {
    const { columns, rows, state, unstable } = this;
    let changed = false;
    for (let i = 0; i < this.cells.length; i += 1) {
      const r = Math.floor(i / columns);
      const c = i % columns;
      this.next[i] = !this.live
        ? patternCell(r, c, rows, columns, state, unstable)
        : rows === 1
          ? singleRowCell(c, columns, this.peak, state, unstable)
          : historyCell(r, c, rows, columns, this.history, state, unstable);
      changed ||= this.next[i] !== this.shown[i];
    }
    return changed;
  }
}
