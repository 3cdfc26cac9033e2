// Statistics behind the automatic gate threshold and the speaking detector.

export interface ThresholdRule {
  marginDb: number;
  minDb: number;
  maxDb: number;
  voiceMarginDb?: number;
}

export const GATE_RULE: ThresholdRule = {
  marginDb: 10,
  minDb: -76,
  maxDb: -30,
  voiceMarginDb: 16,
};

const FLOOR_DB = -100;

const percentileOf = (values: readonly number[], p: number) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor((sorted.length - 1) * p)]!;
};

/** A low percentile of the recent levels: the room's noise when nobody speaks. */
export class NoiseFloor {
  floorDb = FLOOR_DB;
  private readonly values: number[] = [];
  private pushes = 0;

  constructor(
    private readonly window: number,
    private readonly every: number,
    private readonly percentile: number,
  ) {}

  push(value: number) {
    this.values.push(Math.max(value, FLOOR_DB));
    if (this.values.length > this.window) this.values.shift();
    if (this.pushes % this.every === 0)
      this.floorDb = percentileOf(this.values, this.percentile);
    this.pushes++;
  }
}

/** A high percentile of loud runs; one- or two-report bursts (clicks) never count. */
export class PercentileLevel {
  levelDb: number | null = null;
  private readonly history: number[] = [];
  private pending: number[] = [];
  private run = 0;

  constructor(
    private readonly window = 200,
    private readonly minimum = 10,
    private readonly percentile = 0.8,
    private readonly runLength = 3,
  ) {}

  push(value: number, loud: boolean) {
    if (!loud) {
      this.run = 0;
      this.pending = [];
      return;
    }
    this.run++;
    this.pending.push(value);
    if (this.run < this.runLength) return;
    this.history.push(...this.pending);
    this.pending = [];
    if (this.history.length > this.window)
      this.history.splice(0, this.history.length - this.window);
    if (this.history.length >= this.minimum)
      this.levelDb = percentileOf(this.history, this.percentile);
  }
}

export function thresholdFor(
  floorDb: number,
  rule: ThresholdRule,
  voiceDb: number | null = null,
): number {
  let threshold = Math.max(rule.minDb, floorDb + rule.marginDb);
  if (voiceDb !== null && rule.voiceMarginDb !== undefined)
    threshold = Math.max(threshold, voiceDb - rule.voiceMarginDb);
  return Math.min(threshold, rule.maxDb);
}

/** Fed with every gate report's meanDb (one per ~50 ms). */
export class AutoThreshold {
  thresholdDb = GATE_RULE.maxDb;
  private readonly floor = new NoiseFloor(160, 4, 0.05);
  private readonly voice = new PercentileLevel();

  update(meanDb: number): number {
    this.floor.push(meanDb);
    this.voice.push(meanDb, meanDb > this.thresholdDb);
    this.thresholdDb = thresholdFor(
      this.floor.floorDb,
      GATE_RULE,
      this.voice.levelDb,
    );
    return this.thresholdDb;
  }
}
