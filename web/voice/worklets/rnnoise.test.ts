// @vitest-environment node
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { describe, expect, it } from "vitest";
import { RnnoiseDenoiser } from "./rnnoiseDenoiser";
import { RnnoiseState } from "./rnnoiseModule";
import { SpeechDetector } from "./speechDetector";

// The package's real WebAssembly build, driven the way the worklets drive it.

const wasm = readFileSync(
  createRequire(import.meta.url).resolve(
    "@sapphi-red/web-noise-suppressor/rnnoise.wasm",
  ),
);
const module = new WebAssembly.Module(wasm);
const BLOCK = 128;

function noise(amplitude: number) {
  let seed = 7;
  return () =>
    Float32Array.from(
      { length: BLOCK },
      () =>
        ((seed = (seed * 16807) % 2147483647) / 2147483647 - 0.5) * amplitude,
    );
}

const energy = (blocks: Float32Array[]) =>
  blocks.reduce((sum, b) => sum + b.reduce((s, x) => s + x * x, 0), 0);

describe("RNNoise denoiser", () => {
  it("plays 480 samples of silence first, then suppresses steady noise", () => {
    const denoiser = new RnnoiseDenoiser(new RnnoiseState(module));
    const next = noise(0.1);
    const inputs: Float32Array[] = [];
    const outputs: Float32Array[] = [];
    for (let b = 0; b < 750; b++) {
      const input = next();
      const out = new Float32Array(BLOCK).fill(1);
      expect(denoiser.process([[input]], [[out]])).toBe(true);
      inputs.push(input);
      outputs.push(out);
    }
    const first = outputs.slice(0, 4).flatMap((b) => [...b]);
    expect(first.slice(0, 480).every((s) => s === 0)).toBe(true);
    expect(first.slice(480).some((s) => s !== 0)).toBe(true);
    // The last second: white noise loses most of its energy.
    expect(energy(outputs.slice(-375))).toBeLessThan(
      energy(inputs.slice(-375)) / 10,
    );
  });

  it("tells each frame's speech probability and when the frame's last sample leaves", () => {
    const heard: [number, number][] = [];
    const denoiser = new RnnoiseDenoiser(new RnnoiseState(module), (p, at) =>
      heard.push([p, at]),
    );
    // The same frames through a second state: the probability RNNoise gives the raw input.
    const reference = new RnnoiseState(module);
    const frame = new Float32Array(480);
    const expected: [number, number][] = [];
    const next = noise(0.1);
    let filled = 0;
    for (let b = 0; b < 30; b++) {
      const input = next();
      denoiser.process([[input]], [[new Float32Array(BLOCK)]]);
      for (let i = 0; i < BLOCK; i++) {
        frame[filled++] = input[i]! * 32767;
        if (filled < 480) continue;
        filled = 0;
        expected.push([reference.process(frame), i + 480]);
      }
    }
    expect(heard).toHaveLength(8);
    expect(heard).toEqual(expected);
  });

  it("with nothing connected runs no frame, plays silence and stays alive", () => {
    const heard: number[] = [];
    const denoiser = new RnnoiseDenoiser(new RnnoiseState(module), (p) =>
      heard.push(p),
    );
    const out = new Float32Array(BLOCK).fill(0.5);
    for (let b = 0; b < 30; b++)
      expect(denoiser.process([[]], [[out]])).toBe(true);
    expect(heard).toEqual([]);
    expect(energy([out])).toBe(0);
  });

  it("ends its processor once destroyed", () => {
    const denoiser = new RnnoiseDenoiser(new RnnoiseState(module));
    const out = new Float32Array(BLOCK);
    expect(denoiser.process([[noise(0.1)()]], [[out]])).toBe(true);
    denoiser.destroy();
    expect(denoiser.process([[noise(0.1)()]], [[out]])).toBe(false);
  });
});

describe("speech detector", () => {
  it("answers a probability with the block holding every 480th sample and sees no speech in noise", () => {
    const detector = new SpeechDetector(new RnnoiseState(module));
    const answeredIn: number[] = [];
    const probabilities: number[] = [];
    const next = noise(3000);
    for (let b = 0; b < 750; b++) {
      const p = detector.block(next(), BLOCK);
      if (p !== null) {
        answeredIn.push(b);
        probabilities.push(p);
      }
    }
    const frames = (750 * BLOCK) / 480;
    expect(answeredIn).toEqual(
      Array.from({ length: frames }, (_, k) =>
        Math.floor((480 * k + 479) / BLOCK),
      ),
    );
    // After its first frames have learned the noise.
    const settled = probabilities.slice(20);
    expect(Math.max(...settled)).toBeLessThan(0.5);
    expect(Math.min(...settled)).toBeGreaterThanOrEqual(0);
  });
});
