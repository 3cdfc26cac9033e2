// @vitest-environment node
import { describe, expect, it } from "vitest";
import { CEILING, Leveler, toDb } from "./leveler";
import { BLOCK, blockSec, noiseBlock, RATE, run } from "./levelerSignals";
import { RetroBuffer } from "./retroBuffer";

describe("leveler", () => {
  it("lifts a quiet speaker at no more than 3 dB a second, up to 12 dB", () => {
    const leveler = new Leveler(RATE);
    run(leveler, -70, 2); // a quiet room first, so speech stands over the noise floor
    run(leveler, -34, 1);
    expect(leveler.agcDb).toBeGreaterThan(0);
    expect(leveler.agcDb).toBeLessThanOrEqual(3 + 1e-9);
    run(leveler, -34, 10);
    expect(leveler.agcDb).toBeLessThanOrEqual(12);
    expect(leveler.agcDb).toBeGreaterThan(10);
  });

  it("withdraws the lift in a pause and keeps it while speaking", () => {
    const leveler = new Leveler(RATE);
    run(leveler, -70, 2);
    run(leveler, -34, 8);
    const speaking = toDb(leveler.currentGain);
    run(leveler, -70, 1);
    expect(toDb(leveler.currentGain)).toBeLessThan(speaking / 100);
    run(leveler, -34, 0.05);
    expect(toDb(leveler.currentGain)).toBeGreaterThan(speaking * 0.9);
  });

  it.each([
    { name: "enabled", enabled: true, db: 0 },
    { name: "enabled, shouting after a lift", enabled: true, db: 3 },
  ])("never outputs above −3 dBFS ($name)", ({ enabled, db }) => {
    const leveler = new Leveler(RATE, enabled);
    run(leveler, -34, 5);
    expect(run(leveler, db, 1)).toBeLessThanOrEqual(CEILING + 1e-7);
  });

  it("moves a speech level estimate by at most the outlier step per block", () => {
    const leveler = new Leveler(RATE);
    run(leveler, -70, 2);
    run(leveler, -40, 3);
    const before = leveler.levelDb;
    run(leveler, -10, blockSec / 2);
    const k = 1 - Math.exp(-blockSec / 0.8);
    expect(leveler.levelDb - before).toBeLessThanOrEqual(8 * k + 1e-9);
  });

  it("switched off fades to exact unity gain within about 50 ms", () => {
    const leveler = new Leveler(RATE);
    run(leveler, -70, 2);
    run(leveler, -34, 5);
    leveler.apply({ enabled: false });
    run(leveler, -34, 0.06);
    const input = noiseBlock(-34);
    const out = new Float32Array(BLOCK);
    leveler.process([[input]], [[out]]);
    expect(out).toEqual(input);
  });

  it("never counts noise under −55 dB as speech", () => {
    const leveler = new Leveler(RATE);
    run(leveler, -100, 1);
    run(leveler, -58, 5);
    expect(leveler.agcDb).toBe(0);
  });

  it("keeps its node running, with input or without, until told to stop", () => {
    const leveler = new Leveler(RATE);
    const answers = () => [
      leveler.process([[noiseBlock(-30)]], [[new Float32Array(BLOCK)]]),
      leveler.process([[]], [[new Float32Array(BLOCK)]]),
    ];
    expect(answers()).toEqual([true, true]);
    leveler.apply({ enabled: false });
    expect(answers()).toEqual([true, true]);
    leveler.apply({ stop: true });
    expect(answers()).toEqual([false, false]);
  });
});

describe("leveler on digital silence", () => {
  /**
   * A shout over the limiter's ceiling, a short pause (exact zeros, or a signal too small to
   * measure), a shout again while the limiter still recovers.
   */
  function outputWith(pause: number) {
    const leveler = new Leveler(RATE);
    const output: number[] = [];
    const blocks = [
      ...Array.from({ length: 2 }, () => noiseBlock(6)),
      ...Array.from({ length: 10 }, () => new Float32Array(BLOCK).fill(pause)),
      ...Array.from({ length: 20 }, () => noiseBlock(6)),
    ];
    for (const block of blocks) {
      const out = [new Float32Array(BLOCK), new Float32Array(BLOCK)];
      leveler.process([[block]], [out]);
      output.push(...out[0]!, ...out[1]!);
    }
    return { output, gain: leveler.currentGain };
  }

  it("gives the output and gain of near-silence", () => {
    const zeros = outputWith(0);
    const tiny = outputWith(1e-30);
    expect(zeros.gain).toBe(tiny.gain);
    const worst = zeros.output.reduce(
      (most, s, i) => Math.max(most, Math.abs(s - tiny.output[i]!)),
      0,
    );
    expect(worst).toBeLessThan(1e-9);
    expect(Math.max(...zeros.output)).toBeLessThanOrEqual(CEILING + 1e-6);
  });
});

describe("retro buffer", () => {
  const seconds = 1;
  const blocksFor = (s: number) => Math.round((s * RATE) / BLOCK);
  const block = new Float32Array(BLOCK);
  const fill = (retro: RetroBuffer, blocks: number) => {
    for (let b = 0; b < blocks; b++) {
      // Each sample carries its index, so order can be checked after the dump.
      for (let i = 0; i < BLOCK; i++)
        block[i] = ((b * BLOCK + i) % 30000) / 32767;
      retro.process([[block]]);
    }
  };

  it.each([
    { fed: 10, kept: 10, firstAt: 0 },
    { fed: 70, kept: 60, firstAt: 10 },
  ])(
    "after $fed s of a 60 s buffer dumps $kept s, oldest first, from second $firstAt",
    ({ fed, kept, firstAt }) => {
      const retro = new RetroBuffer(RATE, 60);
      fill(retro, blocksFor(fed));
      const dump = retro.dump();
      expect(dump.samples.length).toBe(kept * RATE);
      expect(dump.seconds).toBe(kept);
      expect(dump.sampleRate).toBe(RATE);
      const first = firstAt * RATE;
      // Float32 input loses a fraction of a step; the index still shows through.
      for (const i of [0, 1, 12345, dump.samples.length - 1])
        expect(
          Math.abs(dump.samples[i]! - ((first + i) % 30000)),
        ).toBeLessThanOrEqual(1);
    },
  );

  it.each([
    { input: -1, stored: -32768 },
    { input: 1, stored: 32767 },
    { input: -2, stored: -32768 },
    { input: 2, stored: 32767 },
  ])("stores $input as $stored", ({ input, stored }) => {
    const retro = new RetroBuffer(RATE, seconds);
    retro.process([[new Float32Array(BLOCK).fill(input)]]);
    expect(retro.dump().samples[0]).toBe(stored);
  });

  it("frozen keeps what it had; without input time runs as silence; stop ends it", () => {
    const retro = new RetroBuffer(RATE, seconds);
    retro.process([[]]);
    expect(retro.dump().samples).toEqual(new Int16Array(BLOCK));
    fill(retro, 2);
    retro.command("freeze");
    fill(retro, 5);
    expect(retro.dump().samples.length).toBe(3 * BLOCK);
    expect(retro.command("stop")).toBeNull();
    expect(retro.process([[]])).toBe(false);
  });

  it("defaults to 60 s when asked for none", () => {
    const retro = new RetroBuffer(RATE, 0);
    fill(retro, blocksFor(61));
    expect(retro.dump().seconds).toBe(60);
  });
});
