import type { LevelFeed } from "../engine/voiceEngineTypes";
import { METER_STEP_MS } from "./meterCells";

/** A meter the shared clock drives. */
export interface ClockedMeter {
  readonly identity: string;
  /**
   * Takes this tick's level (undefined: none measured); `step` says whether histories move
   * on now. Answers whether the picture it shows changed.
   */
  take(level: number | undefined, step: boolean): boolean;
  /** Writes the picture taken into its cells. */
  draw(): void;
}

export interface MeterClockEnvironment {
  now(): number;
  /** Runs `draw` before the next frame is painted. */
  frame(draw: () => void): void;
}

const browserEnvironment: MeterClockEnvironment = {
  now: () => performance.now(),
  frame: (draw) => {
    requestAnimationFrame(() => draw());
  },
};

/**
 * Every meter of a room on one clock: one pass over the meters a level tick, histories that
 * step on the same tick, and the cells of all changed meters written in one frame. Meters
 * that stepped apart drew a frame each; a tick in which no picture changed asks for none.
 */
export class MeterClock {
  private readonly meters = new Set<ClockedMeter>();
  private readonly changed = new Set<ClockedMeter>();
  private unsubscribe: (() => void) | null = null;
  private lastStep = -Infinity;
  private framePending = false;

  constructor(
    private readonly levels: LevelFeed,
    private readonly env: MeterClockEnvironment = browserEnvironment,
  ) {}

  /** Drives `meter` from the next level tick on; the answer lets it go. */
  add(meter: ClockedMeter): () => void {
    this.meters.add(meter);
    this.unsubscribe ??= this.levels.subscribe(this.tick);
    return () => {
      this.meters.delete(meter);
      this.changed.delete(meter);
      if (this.meters.size > 0) return;
      this.unsubscribe?.();
      this.unsubscribe = null;
    };
  }

  private readonly tick = () => {
    const now = this.env.now();
    const step = now - this.lastStep >= METER_STEP_MS;
    if (step) this.lastStep = now;
    for (const meter of this.meters)
      if (meter.take(this.levels.get(meter.identity), step))
        this.changed.add(meter);
    if (this.changed.size === 0 || this.framePending) return;
    this.framePending = true;
    this.env.frame(this.drawChanged);
  };

  private readonly drawChanged = () => {
    this.framePending = false;
    for (const meter of this.changed) meter.draw();
    this.changed.clear();
  };
}

const clocks = new WeakMap<LevelFeed, MeterClock>();

/** The one clock of the meters fed by `levels`. */
export function meterClockOf(levels: LevelFeed): MeterClock {
  let clock = clocks.get(levels);
  if (!clock) {
    clock = new MeterClock(levels);
    clocks.set(levels, clock);
  }
  return clock;
}
