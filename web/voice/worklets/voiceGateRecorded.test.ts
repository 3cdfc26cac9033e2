// @vitest-environment node
import { describe, expect, it } from "vitest";
import { RnnoiseDenoiser } from "./rnnoiseDenoiser";
import type { RnnoiseFrames } from "./rnnoiseModule";
import { SpeechDetector } from "./speechDetector";
import { LinkedSpeechProbe, speechLinkFor } from "./speechLink";
import { VoiceGate, type GateMessage } from "./voiceGate";

// The gate runs on the audio thread for every sample, so it gets reworked for speed; this
// pins what it answers. Each case renders a scene through the denoiser and the gate and
// compares a digest of every output sample (bit for bit) and every report with the one
// recorded from the gate as it was first written, sample by sample.

const RATE = 48000;
const BLOCK = 128;
const BLOCKS = 1500; // 4 s

/** RNNoise stand-in: leaves the frame as it is; the probability follows the frame's RMS. */
function fakeRnnoise(): RnnoiseFrames {
  return {
    process(frame) {
      let sum = 0;
      for (let i = 0; i < frame.length; i++) sum += frame[i]! * frame[i]!;
      return Math.min(1, Math.sqrt(sum / frame.length) / 3000);
    },
    destroy() {},
  };
}

/** Phrases, knocks, quiet noise and exact zeros, block by block; channel 1 differs. */
function sceneBlock(b: number, channel: number): Float32Array {
  const block = new Float32Array(BLOCK);
  const phase = b % 200;
  let seed = (b * 2 + channel + 1) * 7919;
  for (let i = 0; i < BLOCK; i++) {
    seed = (seed * 16807) % 2147483647;
    const t = b * BLOCK + i;
    const noise = seed / 2147483647 - 0.5;
    if (phase < 60)
      block[i] =
        0.3 *
          Math.sin((2 * Math.PI * (220 + 40 * channel) * t) / RATE) *
          Math.sin((Math.PI * phase) / 60) +
        0.01 * noise;
    else if (phase < 64) block[i] = 0.5 * noise;
    else if (phase < 120) block[i] = 0.002 * noise;
    else if (phase < 170) block[i] = 0;
    else block[i] = 0.0003 * noise;
  }
  return block;
}

/** FNV-1a over the output's bits and the reports' text. */
function digest(output: Float32Array[], reports: GateMessage[]) {
  let hash = 0x811c9dc5;
  const mix = (value: number) => {
    hash ^= value;
    hash = Math.imul(hash, 0x01000193) >>> 0;
  };
  for (const block of output)
    for (const bits of new Uint32Array(block.buffer)) mix(bits);
  for (const char of JSON.stringify(reports)) mix(char.charCodeAt(0));
  return hash.toString(16);
}

type Step = [block: number, settings: Record<string, unknown>];

const BASE = {
  enabled: true,
  thresholdDb: -50,
  holdMs: 300,
  shortRunMs: 40,
  shortHoldMs: 60,
};

/** Denoiser on channel 0 → gate, both on one context clock, the settings applied in time. */
function render(channelsIn: number, channelsOut: number, steps: Step[]) {
  let currentFrame = 0;
  const scope = {};
  const link = speechLinkFor(scope, "rnnoise-1");
  const denoiser = new RnnoiseDenoiser(fakeRnnoise(), (p, at) =>
    link.publish(p, currentFrame + at),
  );
  const reports: GateMessage[] = [];
  const gate = new VoiceGate(
    RATE,
    (m) => reports.push(m),
    () => new SpeechDetector(fakeRnnoise()),
    (id) => new LinkedSpeechProbe(speechLinkFor(scope, id), () => currentFrame),
  );
  const output: Float32Array[] = [];
  for (let b = 0; b < BLOCKS; b++) {
    for (const [at, settings] of steps) if (at === b) gate.apply(settings);
    const raw = Array.from({ length: channelsIn }, (_, c) => sceneBlock(b, c));
    const denoised = new Float32Array(BLOCK);
    denoiser.process([[raw[0]!]], [[denoised]]);
    const input = [denoised, ...raw.slice(1)];
    const out = Array.from(
      { length: channelsOut },
      () => new Float32Array(BLOCK),
    );
    gate.process([input], [out]);
    output.push(...out);
    currentFrame += BLOCK;
  }
  return { output, reports };
}

const SPEECH = { speechOnly: true, speechModule: {} };
const LINKED = { speechOnly: true, speechLink: "rnnoise-1" };

describe("voice gate output, recorded", () => {
  it.each([
    {
      name: "level, mono",
      inOut: [1, 1],
      steps: [[0, BASE]],
      hash: "f14b113d",
    },
    {
      name: "level, two channels",
      inOut: [2, 2],
      steps: [[0, BASE]],
      hash: "93b50f7d",
    },
    {
      name: "own detector, two frames of delay",
      inOut: [1, 1],
      steps: [[0, { ...BASE, ...SPEECH, speechDelayFrames: 2 }]],
      hash: "34ba1354",
    },
    {
      name: "own detector, one frame, two channels into one",
      inOut: [2, 1],
      steps: [[0, { ...BASE, ...SPEECH, speechDelayFrames: 1 }]],
      hash: "13c1240",
    },
    {
      name: "linked, two frames of delay",
      inOut: [1, 1],
      steps: [[0, { ...BASE, ...LINKED, speechDelayFrames: 2 }]],
      hash: "34ba1354",
    },
    {
      name: "linked, one frame, two channels",
      inOut: [2, 2],
      steps: [[0, { ...BASE, ...LINKED, speechDelayFrames: 1 }]],
      hash: "e1f2f954",
    },
    {
      name: "switched while running",
      inOut: [1, 2],
      steps: [
        [0, { ...BASE, ...LINKED, speechModule: {}, speechDelayFrames: 2 }],
        [300, { speechLink: null }],
        [500, { speechOnly: false }],
        [650, { speechOnly: true, speechLink: "rnnoise-1" }],
        [800, { speechDelayFrames: 1, speechFrames: 3 }],
        [1000, { enabled: false }],
        [1100, { enabled: true, thresholdDb: -30 }],
      ],
      hash: "eb91d375",
    },
  ] as { name: string; inOut: number[]; steps: Step[]; hash: string }[])(
    "$name: every sample and report as recorded",
    ({ inOut, steps, hash }) => {
      const { output, reports } = render(inOut[0]!, inOut[1]!, steps);
      // The scene both opens and shuts the gate.
      expect(output.some((block) => block.some((s) => s !== 0))).toBe(true);
      expect(output.some((block) => block.every((s) => s === 0))).toBe(true);
      expect(digest(output, reports)).toBe(hash);
    },
  );
});
