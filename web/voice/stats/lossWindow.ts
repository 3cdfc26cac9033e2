import type { LossCounters } from "./audioStats";

const WINDOW_MS = 60_000;
const MIN_PACKETS = 300;

interface Point {
  t: number;
  counters: LossCounters;
}

/** Packet loss over the last minute, from cumulative counters sampled now and then. */
export class LossWindow {
  private points: Point[] = [];

  add(t: number, counters: LossCounters) {
    const last = this.points.at(-1);
    // Counters that went down belong to a new track: its history starts here.
    if (last && counters.expected < last.counters.expected) this.points = [];
    this.points.push({ t, counters });
    while (this.points.length > 1 && t - this.points[1].t >= WINDOW_MS)
      this.points.shift();
  }

  clear() {
    this.points = [];
  }

  /** Percent lost with one decimal, or undefined below 300 packets in the window. */
  value(): number | undefined {
    const first = this.points[0];
    const last = this.points.at(-1);
    if (!first || !last) return undefined;
    const n = last.counters.expected - first.counters.expected;
    if (n < MIN_PACKETS) return undefined;
    const lost = Math.min(
      n,
      Math.max(0, last.counters.lost - first.counters.lost),
    );
    return Math.round((lost / n) * 1000) / 10;
  }
}
