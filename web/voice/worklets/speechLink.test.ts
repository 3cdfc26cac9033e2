// @vitest-environment node
import { describe, expect, it } from "vitest";
import { RnnoiseDenoiser } from "./rnnoiseDenoiser";
import type { RnnoiseFrames } from "./rnnoiseModule";
import { SpeechDetector } from "./speechDetector";
import {
  LinkedSpeechProbe,
  SpeechLink,
  releaseSpeechLink,
  speechLinkFor,
} from "./speechLink";
import { VoiceGate } from "./voiceGate";

const BLOCK = 128;
const RATE = 48000;

describe("speech link", () => {
  it("answers a probability with the block holding the sample it is due, newest first when several are late", () => {
    const link = new SpeechLink();
    let frame = 1000;
    const probe = new LinkedSpeechProbe(link, () => frame);
    const samples = new Float32Array(128);
    link.publish(0.25, 1005);
    const answers: (number | null)[] = [];
    // Blocks of 5, 1 and 2 samples: frames 1000-1004, 1005, 1006-1007.
    for (const length of [5, 1, 2]) {
      answers.push(probe.block(samples, length));
      frame += length;
    }
    expect(answers).toEqual([null, 0.25, null]);
    // A block the gate never saw: both are overdue, the newer one counts.
    link.publish(0.5, 1010);
    link.publish(0.75, 1020);
    frame = 1128;
    expect(probe.block(samples, 128)).toBe(0.75);
    frame += 128;
    expect(probe.block(samples, 128)).toBeNull();
  });

  it("keeps the newest four when nobody reads", () => {
    const link = new SpeechLink();
    for (let k = 0; k < 6; k++) link.publish(k / 10, k * 480);
    expect(link.take(480)).toBeNull();
    expect(link.take(3 * 480)).toBe(0.3);
    expect(link.take(1e9)).toBe(0.5);
  });

  it("is one link per id in a scope, made by whichever side asks first", () => {
    const scope = {};
    const link = speechLinkFor(scope, "rnnoise-1");
    expect(speechLinkFor(scope, "rnnoise-1")).toBe(link);
    expect(speechLinkFor(scope, "rnnoise-2")).not.toBe(link);
    releaseSpeechLink(scope, "rnnoise-1");
    expect(speechLinkFor(scope, "rnnoise-1")).not.toBe(link);
  });
});

/** RNNoise stand-in: leaves the frame as it is; "speech" is anything louder than 0.2. */
function fakeRnnoise(): RnnoiseFrames & { frames: number } {
  return {
    frames: 0,
    process(frame) {
      this.frames++;
      let peak = 0;
      for (let i = 0; i < frame.length; i++)
        peak = Math.max(peak, Math.abs(frame[i]!));
      return peak > 0.2 * 32767 ? 0.9 : 0.05;
    },
    destroy() {},
  };
}

/** Silence, a loud knock that is not speech, silence, a phrase, silence; in blocks. */
function scene(): Float32Array[] {
  const parts: [number, number][] = [
    [0.1013, 0],
    [0.04, 0.1],
    [0.2, 0],
    [0.3, 0.5],
    [0.4, 0],
  ];
  const samples: number[] = [];
  for (const [seconds, amplitude] of parts)
    for (let i = 0; i < Math.round(seconds * RATE); i++)
      samples.push(amplitude * Math.sin((2 * Math.PI * 440 * i) / RATE));
  const blocks: Float32Array[] = [];
  for (let at = 0; at + BLOCK <= samples.length; at += BLOCK)
    blocks.push(Float32Array.from(samples.slice(at, at + BLOCK)));
  return blocks;
}

const GATE_SETTINGS = {
  enabled: true,
  thresholdDb: -50,
  holdMs: 300,
  shortRunMs: 40,
  shortHoldMs: 60,
  speechOnly: true,
};

/** Denoiser → speech-only gate, rendered block by block on one context clock. */
function render(linked: boolean, speechDelayFrames: number) {
  let currentFrame = 0;
  const denoiserModel = fakeRnnoise();
  const detectorModel = fakeRnnoise();
  const scope = {};
  const link = speechLinkFor(scope, "rnnoise-1");
  const denoiser = new RnnoiseDenoiser(
    denoiserModel,
    linked ? (p, at) => link.publish(p, currentFrame + at) : undefined,
  );
  const gate = new VoiceGate(
    RATE,
    () => {},
    () => new SpeechDetector(detectorModel),
    (id) => new LinkedSpeechProbe(speechLinkFor(scope, id), () => currentFrame),
  );
  gate.apply({
    ...GATE_SETTINGS,
    speechDelayFrames,
    ...(linked ? { speechLink: "rnnoise-1" } : { speechModule: {} }),
  });
  const output: number[] = [];
  for (const block of scene()) {
    const denoised = new Float32Array(BLOCK);
    denoiser.process([[block]], [[denoised]]);
    const out = new Float32Array(BLOCK);
    gate.process([[denoised]], [[out]]);
    output.push(...out);
    currentFrame += BLOCK;
  }
  return { output, rnnoiseFrames: denoiserModel.frames + detectorModel.frames };
}

describe("one RNNoise pass for denoiser and speech-only gate", () => {
  it.each([
    { profile: "precise", delayFrames: 2 },
    { profile: "fast", delayFrames: 1 },
  ])(
    "gates on the same samples as the gate's own detector, with half the RNNoise frames ($profile)",
    ({ delayFrames }) => {
      const own = render(false, delayFrames);
      const linked = render(true, delayFrames);
      const firstOpen = linked.output.findIndex((s) => s !== 0);
      // The knock (0.10 to 0.14 s) stays shut; the phrase (from 0.34 s) opens the gate.
      expect(firstOpen).toBeGreaterThan(0.3413 * RATE);
      expect(firstOpen).toBeLessThan(0.38 * RATE);
      // The denoiser knows a frame's probability one frame before the frame reaches the
      // gate; delivered a frame early, the fast profile would open before the own detector.
      expect(linked.output).toEqual(own.output);
      expect(linked.rnnoiseFrames * 2).toBe(own.rnnoiseFrames);
    },
  );
});
