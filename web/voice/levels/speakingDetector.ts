import {
  NoiseFloor,
  thresholdFor,
  type ThresholdRule,
} from "../mic/autoThreshold";

const SPEAKING_RULE: ThresholdRule = { marginDb: 10, minDb: -76, maxDb: -30 };
/** About 8 s of 30 ms ticks. */
const FLOOR_WINDOW = 267;
const FLOOR_EVERY = 10;
const FLOOR_PERCENTILE = 0.05;
/** Pauses between words shorter than this do not flicker the speaking mark. */
const SPEAKING_HOLD_MS = 300;

/** "Speaking" over this person's own noise floor, so a steady fan stops counting. */
export class SpeakingDetector {
  speaking = false;
  private readonly floor = new NoiseFloor(
    FLOOR_WINDOW,
    FLOOR_EVERY,
    FLOOR_PERCENTILE,
  );
  private lastLoudAt = -Infinity;

  get thresholdDb() {
    return thresholdFor(this.floor.floorDb, SPEAKING_RULE);
  }

  /** Answers whether the speaking state changed. */
  feed(levelDb: number, now: number): boolean {
    this.floor.push(levelDb);
    if (levelDb > this.thresholdDb) this.lastLoudAt = now;
    const speaking = now - this.lastLoudAt < SPEAKING_HOLD_MS;
    const changed = speaking !== this.speaking;
    this.speaking = speaking;
    return changed;
  }
}
