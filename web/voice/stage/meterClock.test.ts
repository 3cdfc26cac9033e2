import { describe, expect, it } from "vitest";
import { MeterClock, type ClockedMeter } from "./meterClock";
import { METER_STEP_MS } from "./meterCells";

/** A levels feed with one level per identity and a tick to call by hand. */
function feed() {
  const handlers = new Set<() => void>();
  const levels = new Map<string, number>();
  return {
    feed: {
      subscribe(handler: () => void) {
        handlers.add(handler);
        return () => handlers.delete(handler);
      },
      get: (identity: string) => levels.get(identity),
    },
    levels,
    handlers,
    tick: () => handlers.forEach((h) => h()),
  };
}

/** A clock on a hand-driven time and frame queue. */
function rig() {
  const source = feed();
  let now = 1000;
  const frames: (() => void)[] = [];
  const clock = new MeterClock(source.feed, {
    now: () => now,
    frame: (draw) => frames.push(draw),
  });
  return {
    source,
    clock,
    frames,
    later: (ms: number) => (now += ms),
    runFrames: () => frames.splice(0).forEach((draw) => draw()),
  };
}

/** A meter that shows the last level it took and, when stepped, the steps it took. */
function meter(identity: string) {
  const log = {
    identity,
    shown: undefined as number | undefined,
    taken: undefined as number | undefined,
    steps: 0,
    draws: 0,
  };
  const clocked: ClockedMeter = {
    identity,
    take(level, step) {
      if (step) log.steps += 1;
      log.taken = level;
      return level !== log.shown;
    },
    draw() {
      log.draws += 1;
      log.shown = log.taken;
    },
  };
  return { log, clocked };
}

/** A clock driving meters "a" and "b". */
function twoMeters() {
  const driven = rig();
  const a = meter("a");
  const b = meter("b");
  driven.clock.add(a.clocked);
  driven.clock.add(b.clocked);
  return { ...driven, a, b };
}

describe("the meters' shared clock", () => {
  it("writes two meters whose levels move in one frame", () => {
    const { source, frames, runFrames, a, b } = twoMeters();
    source.levels.set("a", 0.4).set("b", 0.7);
    source.tick();
    expect(frames).toHaveLength(1);
    runFrames();
    expect([a.log.shown, b.log.shown]).toEqual([0.4, 0.7]);
    expect([a.log.draws, b.log.draws]).toEqual([1, 1]);
  });

  it("asks for no frame while no meter's picture changes, and draws only the one that moved", () => {
    const { source, frames, runFrames, a, b } = twoMeters();
    source.levels.set("a", 0).set("b", 0);
    source.tick();
    runFrames();
    for (let i = 0; i < 5; i += 1) source.tick();
    expect(frames).toHaveLength(0);
    source.levels.set("b", 0.5);
    source.tick();
    runFrames();
    expect([a.log.draws, b.log.draws]).toEqual([1, 2]);
  });

  it("asks for one frame however many ticks come before it", () => {
    const { source, clock, frames, runFrames } = rig();
    const a = meter("a");
    clock.add(a.clocked);
    source.levels.set("a", 0.2);
    source.tick();
    source.levels.set("a", 0.3);
    source.tick();
    expect(frames).toHaveLength(1);
    runFrames();
    expect(a.log).toMatchObject({ shown: 0.3, draws: 1 });
  });

  it("steps every meter on the same tick, at most once per step time, whenever each joined", () => {
    const { source, clock, later } = rig();
    const a = meter("a");
    const b = meter("b");
    clock.add(a.clocked);
    source.tick();
    later(30);
    clock.add(b.clocked);
    source.tick();
    expect([a.log.steps, b.log.steps]).toEqual([1, 0]);
    later(30);
    source.tick();
    expect([a.log.steps, b.log.steps]).toEqual([1, 0]);
    later(METER_STEP_MS - 60);
    source.tick();
    expect([a.log.steps, b.log.steps]).toEqual([2, 1]);
  });

  it("listens to the levels only while it drives a meter, and draws none that left", () => {
    const { source, clock, frames, runFrames } = rig();
    const a = meter("a");
    const release = clock.add(a.clocked);
    const releaseAgain = clock.add(meter("b").clocked);
    expect(source.handlers.size).toBe(1);
    source.levels.set("a", 0.5);
    source.tick();
    release();
    runFrames();
    expect(a.log.draws).toBe(0);
    releaseAgain();
    expect(source.handlers.size).toBe(0);
    expect(frames).toHaveLength(0);
  });
});
