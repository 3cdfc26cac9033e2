// @vitest-environment node
import { describe, expect, it } from "vitest";
import { VoiceGate, type GateMessage, type GateReport } from "./voiceGate";

const RATE = 48000;
const BLOCK = 128;
const msToBlocks = (ms: number) => Math.round(((ms / 1000) * RATE) / BLOCK);

/** A 1 kHz tone of the given RMS dB, phase-continuous across blocks. */
function tone(db: number) {
  const amp = Math.pow(10, db / 20) * Math.SQRT2;
  let t = 0;
  return () => {
    const block = new Float32Array(BLOCK);
    for (let i = 0; i < BLOCK; i++)
      block[i] = amp * Math.sin((2 * Math.PI * 1000 * t++) / RATE);
    return block;
  };
}

function makeGate(settings: Record<string, unknown>, probe?: () => number) {
  const messages: GateMessage[] = [];
  const gate = new VoiceGate(
    RATE,
    (m) => messages.push(m),
    () => {
      let n = 0;
      return {
        block(_samples, length) {
          let probability: number | null = null;
          for (let i = 0; i < length; i++)
            if (++n % 480 === 0) probability = probe!();
          return probability;
        },
      };
    },
  );
  gate.apply({
    enabled: true,
    thresholdDb: -50,
    holdMs: 300,
    shortRunMs: 40,
    shortHoldMs: 60,
    ...settings,
  });
  const reports = () => messages.filter((m): m is GateReport => "open" in m);
  return { gate, messages, reports };
}

/** Runs a loud burst then silence; answers the ms after the burst's end when output is zero. */
function closeAfterMs(burstMs: number, settings: Record<string, unknown> = {}) {
  const { gate } = makeGate(settings);
  const loud = tone(-20);
  for (let b = 0; b < msToBlocks(burstMs); b++)
    gate.process([[loud()]], [[new Float32Array(BLOCK)]]);
  for (let b = 0; b < msToBlocks(1000); b++) {
    const out = new Float32Array(BLOCK);
    gate.process([[new Float32Array(BLOCK).fill(0.001)]], [[out]]);
    if (out.every((s) => s === 0)) return ((b + 1) * BLOCK * 1000) / RATE;
  }
  return Infinity;
}

describe("voice gate timing", () => {
  it.each([
    // burst, hold window, fade: a knock shorter than the short run holds only briefly
    { name: "20 ms knock", burstMs: 20, min: 60, max: 60 + 10 + 20 + 6 },
    { name: "100 ms word", burstMs: 100, min: 300, max: 300 + 10 + 20 + 6 },
  ])("$name closes after its hold and the fade", ({ burstMs, min, max }) => {
    const after = closeAfterMs(burstMs);
    expect(after).toBeGreaterThanOrEqual(min);
    expect(after).toBeLessThanOrEqual(max);
  });

  it.each([
    { gapMs: 25, oneRun: true },
    { gapMs: 35, oneRun: false },
  ])("loud blocks $gapMs ms apart: one run = $oneRun", ({ gapMs, oneRun }) => {
    // Two 20 ms bursts: as one run they exceed the 40 ms short run and earn the long hold.
    const { gate } = makeGate({ shortRunMs: 40 });
    const loud = tone(-10);
    const silent = () => new Float32Array(BLOCK);
    const sink = () => [[new Float32Array(BLOCK)]];
    for (let b = 0; b < msToBlocks(20); b++) gate.process([[loud()]], sink());
    // The four-block detection average keeps three more blocks loud after the burst.
    for (let b = 0; b < msToBlocks(gapMs) + 2; b++)
      gate.process([[silent()]], sink());
    for (let b = 0; b < msToBlocks(20); b++) gate.process([[loud()]], sink());
    let openBlocks = 0;
    for (let b = 0; b < msToBlocks(400); b++) {
      const out = new Float32Array(BLOCK);
      gate.process([[new Float32Array(BLOCK).fill(1e-4)]], [[out]]);
      if (out[BLOCK - 1] !== 0) openBlocks++;
    }
    const heldMs = (openBlocks * BLOCK * 1000) / RATE;
    if (oneRun) expect(heldMs).toBeGreaterThan(250);
    else expect(heldMs).toBeLessThan(120);
  });

  it("stays shut for hum under 150 Hz that is loud in raw level", () => {
    const { gate } = makeGate({});
    const amp = Math.pow(10, -20 / 20) * Math.SQRT2;
    let t = 0;
    let opened = false;
    // The filter's start-up transient may open it once; after that the hum must not.
    for (let b = 0; b < 400; b++) {
      const block = new Float32Array(BLOCK);
      for (let i = 0; i < BLOCK; i++)
        block[i] = amp * Math.sin((2 * Math.PI * 20 * t++) / RATE);
      const out = new Float32Array(BLOCK);
      gate.process([[block]], [[out]]);
      if (b > 250 && out.some((s) => s !== 0)) opened = true;
    }
    expect(opened).toBe(false);
  });
});

describe("voice gate output", () => {
  it("disabled passes every sample unchanged and reports open", () => {
    const { gate, reports } = makeGate({ enabled: false });
    const input = Float32Array.from(
      { length: BLOCK },
      (_, i) => Math.sin(i) * 1e-4,
    );
    const out = new Float32Array(BLOCK);
    gate.process([[input]], [[out]]);
    expect(out).toEqual(input);
    expect(reports()[0]!.open).toBe(true);
  });

  it("opens from closed within the 2 ms attack of the first loud block", () => {
    const { gate } = makeGate({});
    // Silence first: the gain starts at 1 and falls to 0 within the 20 ms release.
    let last = new Float32Array(BLOCK);
    for (let b = 0; b < msToBlocks(30); b++) {
      last = new Float32Array(BLOCK);
      gate.process([[new Float32Array(BLOCK).fill(1e-5)]], [[last]]);
    }
    expect(last.every((s) => s === 0)).toBe(true);
    const input = tone(-20)();
    const out = new Float32Array(BLOCK);
    gate.process([[input]], [[out]]);
    // The gain rises by 1/96 per sample at 48 kHz.
    for (let i = 0; i < BLOCK; i++)
      expect(out[i]).toBeCloseTo(input[i]! * Math.min(1, (i + 1) / 96), 6);
    expect(out[BLOCK - 1]).toBe(input[BLOCK - 1]);
  });

  it("without input outputs silence and reports −120 dB", () => {
    const { gate, reports } = makeGate({});
    const out = new Float32Array(BLOCK).fill(1);
    gate.process([], [[out]]);
    expect(out.every((s) => s === 0)).toBe(true);
    expect(reports()[0]).toMatchObject({ levelDb: -120, meanDb: -120 });
  });

  it("keeps its node running, with input or without, until told to stop, and reports nothing after", () => {
    const { gate, messages } = makeGate({});
    const answers = () => [
      gate.process([[tone(-20)()]], [[new Float32Array(BLOCK)]]),
      gate.process([], [[new Float32Array(BLOCK)]]),
    ];
    expect(answers()).toEqual([true, true]);
    gate.apply({ enabled: false });
    expect(answers()).toEqual([true, true]);
    gate.apply({ stop: true });
    const reported = messages.length;
    expect(answers()).toEqual([false, false]);
    expect(messages.length).toBe(reported);
  });

  it("reports with the first block and then every 2432 frames at 48 kHz", () => {
    const { gate, reports } = makeGate({});
    const frames: number[] = [];
    for (let b = 1; b <= 100; b++) {
      const before = reports().length;
      gate.process([[new Float32Array(BLOCK)]], [[new Float32Array(BLOCK)]]);
      if (reports().length > before) frames.push(b * BLOCK);
    }
    expect(frames.slice(0, 4)).toEqual([128, 2560, 4992, 7424]);
  });
});

describe("speech-only gate", () => {
  it.each([
    { profile: "precise", delayFrames: 2, delay: 960 },
    { profile: "fast", delayFrames: 1, delay: 480 },
  ])(
    "a click without speech stays shut; output delayed $delay samples ($profile)",
    ({ delayFrames, delay }) => {
      const { gate } = makeGate(
        {
          enabled: false,
          speechOnly: true,
          speechDelayFrames: delayFrames,
          speechModule: {},
        },
        () => 0,
      );
      // Disabled, the gate passes everything, so the delay alone shows on an impulse.
      gate.apply({ enabled: true });
      gate.apply({ enabled: false });
      const probe = makeGate(
        {
          speechOnly: true,
          speechDelayFrames: delayFrames,
          speechModule: {},
          thresholdDb: -200,
        },
        () => 1,
      );
      const outputs: number[] = [];
      const n = Math.ceil((delay + BLOCK * 2) / BLOCK);
      for (let b = 0; b < n; b++) {
        const input = new Float32Array(BLOCK);
        if (b === 0) input[0] = 0.5;
        const out = new Float32Array(BLOCK);
        probe.gate.process([[input]], [[out]]);
        outputs.push(...out);
      }
      expect(outputs.findIndex((s) => s !== 0)).toBe(delay);

      const click = tone(-10);
      let leaked = false;
      for (let b = 0; b < 40; b++) {
        const out = new Float32Array(BLOCK);
        gate.apply({ enabled: true });
        gate.process([[click()]], [[out]]);
        if (b > 10 && out.some((s) => s !== 0)) leaked = true;
      }
      expect(leaked).toBe(false);
    },
  );

  it("takes the denoiser's probabilities while linked and its own detector otherwise", () => {
    const made: string[] = [];
    const pushed = { own: 0, linked: 0 };
    const gate = new VoiceGate(
      RATE,
      () => {},
      () => {
        made.push("own");
        return { block: (_samples, length) => ((pushed.own += length), null) };
      },
      (id) => {
        made.push(id);
        return {
          block: (_samples, length) => ((pushed.linked += length), null),
        };
      },
    );
    const block = () =>
      gate.process([[tone(-20)()]], [[new Float32Array(BLOCK)]]);
    gate.apply({ enabled: true, speechOnly: true, speechModule: {} });
    block();
    gate.apply({ speechLink: "rnnoise-1" });
    block();
    gate.apply({ speechLink: null });
    block();
    expect(made).toEqual(["own", "rnnoise-1"]);
    expect(pushed).toEqual({ own: 2 * BLOCK, linked: BLOCK });
  });

  it("a detector that fails to build is reported and the gate runs on level", () => {
    const messages: GateMessage[] = [];
    const gate = new VoiceGate(
      RATE,
      (m) => messages.push(m),
      () => {
        throw new Error("RNNoise: неожиданный размер кадра");
      },
    );
    gate.apply({ enabled: true, speechOnly: true, speechModule: {} });
    expect(messages).toEqual([
      { speechError: "RNNoise: неожиданный размер кадра" },
    ]);
    const out = new Float32Array(BLOCK);
    const input = tone(-10)();
    gate.process([[input]], [[out]]);
    expect(out[BLOCK - 1]).toBe(input[BLOCK - 1]);
  });
});

describe("voice gate on digital silence", () => {
  /**
   * Bursts of speech with pauses of exact zeros, or of a signal too small for any level to
   * show, through the same gate: the output and every report must match.
   */
  function run(pause: number, settings: Record<string, unknown>) {
    const { gate, reports } = makeGate(settings, () => 0.9);
    const loud = tone(-20);
    const output: number[] = [];
    for (const [kind, ms] of [
      ["loud", 100],
      ["pause", 600],
      ["loud", 30],
      ["pause", 400],
    ] as const) {
      for (let b = 0; b < msToBlocks(ms); b++) {
        const input = kind === "loud" ? loud() : new Float32Array(BLOCK);
        if (kind === "pause") input.fill(pause);
        const out = [new Float32Array(BLOCK), new Float32Array(BLOCK)];
        gate.process([[input]], [out]);
        output.push(...out[0]!, ...out[1]!);
      }
    }
    return { output, reports: reports() };
  }

  it.each([
    { name: "on level", settings: {} },
    {
      name: "speech only, delayed",
      settings: { speechOnly: true, speechModule: {} },
    },
  ])(
    "$name: zeros give the output and reports of near-silence",
    ({ settings }) => {
      const zeros = run(0, settings);
      const tiny = run(1e-30, settings);
      // Levels agree to far below anything shown (the filter's tail is let go under 1e-9).
      const shown = ({ levelDb, meanDb, open, thresholdDb }: GateReport) => ({
        levelDb: levelDb.toFixed(4),
        meanDb: meanDb.toFixed(4),
        open,
        thresholdDb,
      });
      expect(zeros.reports.map(shown)).toEqual(tiny.reports.map(shown));
      expect(zeros.output).toHaveLength(tiny.output.length);
      const worst = zeros.output.reduce(
        (most, s, i) => Math.max(most, Math.abs(s - tiny.output[i]!)),
        0,
      );
      expect(worst).toBeLessThan(1e-20);
      expect(zeros.output.some((s) => s !== 0)).toBe(true);
    },
  );
});
