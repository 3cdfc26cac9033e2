// @vitest-environment node
import { describe, expect, it } from "vitest";
import {
  AutoThreshold,
  NoiseFloor,
  PercentileLevel,
  thresholdFor,
  GATE_RULE,
} from "./autoThreshold";

describe("automatic threshold", () => {
  it.each([
    { floor: -100, voice: null, want: -76 },
    { floor: -60, voice: null, want: -50 },
    { floor: -60, voice: -20, want: -36 },
    { floor: -10, voice: null, want: -30 },
  ])("floor $floor, voice $voice → $want", ({ floor, voice, want }) => {
    expect(thresholdFor(floor, GATE_RULE, voice)).toBe(want);
  });

  it("settles 10 dB over a steady synthetic noise floor and starts at −30", () => {
    const auto = new AutoThreshold();
    expect(auto.thresholdDb).toBe(-30);
    let seed = 1;
    const noise = () =>
      -62 + ((seed = (seed * 16807) % 2147483647) / 2147483647) * 4;
    for (let i = 0; i < 160; i++) auto.update(noise());
    expect(auto.thresholdDb).toBeGreaterThanOrEqual(-52.5);
    expect(auto.thresholdDb).toBeLessThanOrEqual(-51);
  });

  it("noise floor recomputes on the first push and then every k-th", () => {
    const floor = new NoiseFloor(160, 4, 0.05);
    const seen = [-50, -40, -40, -40, -45].map(
      (v) => (floor.push(v), floor.floorDb),
    );
    expect(seen).toEqual([-50, -50, -50, -50, -50]);
    floor.push(-200);
    expect(floor.floorDb).toBe(-50);
  });

  it("voice level ignores one- and two-report bursts", () => {
    const level = new PercentileLevel();
    for (let i = 0; i < 20; i++) {
      level.push(-10, true);
      level.push(-10, true);
      level.push(-60, false);
    }
    expect(level.levelDb).toBeNull();
    for (let i = 0; i < 10; i++) level.push(-20, true);
    expect(level.levelDb).toBe(-20);
  });
});
