import { describe, expect, it } from "vitest";
import type { MicLevelReport } from "../engine/micProcessorSeam";
import {
  DEFAULT_AUDIO_SETTINGS,
  type AudioSettings,
} from "../settings/audioSettings";
import { analyzeMicCheck, clipEvents } from "./analyzeMicCheck";
import { micCheckAdvice } from "./micCheckAdvice";
import type { MicTestRecording } from "./micTestTypes";
import { testChainOptions } from "./recordMicTest";

const RATE = 48000;

/** A 1 kHz tone whose mean power is `db` dB (silence below −150). */
function tone(seconds: number, db: number): Float32Array {
  const samples = new Float32Array(Math.round(seconds * RATE));
  if (db < -150) return samples;
  const amplitude = Math.SQRT2 * 10 ** (db / 20);
  for (let i = 0; i < samples.length; i += 1)
    samples[i] = amplitude * Math.sin((2 * Math.PI * 1000 * i) / RATE);
  return samples;
}

/** Noise of about `db` dB mean power, from a fixed seed so every run measures the same. */
function noise(seconds: number, db: number): Float32Array {
  const samples = new Float32Array(Math.round(seconds * RATE));
  const amplitude = Math.sqrt(3) * 10 ** (db / 20);
  let seed = 12345;
  for (let i = 0; i < samples.length; i += 1) {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    samples[i] = amplitude * (2 * (seed / 2147483648) - 1);
  }
  return samples;
}

const mix = (a: Float32Array, b: Float32Array) => a.map((x, i) => x + b[i]);

function recording(over: Partial<MicTestRecording>): MicTestRecording {
  return {
    sampleRate: RATE,
    silence: tone(2.5, -200),
    speech: tone(8, -30),
    deviceLabel: "Микрофон",
    ...over,
  };
}

const report = (levelDb: number, open: boolean): MicLevelReport => ({
  levelDb,
  meanDb: levelDb,
  open,
  thresholdDb: -50,
});

/** Gate reports: `closed` of every ten voiced ones had the gate shut. */
function gateReports(closedOfTen: number) {
  const speech = Array.from({ length: 42 }, (_, i) =>
    report(-30, i < 2 || (i - 2) % 10 >= closedOfTen),
  );
  return {
    silence: Array.from({ length: 40 }, () => report(-90, false)),
    speech,
  };
}

const settings = (over: Partial<AudioSettings> = {}): AudioSettings => ({
  ...DEFAULT_AUDIO_SETTINGS,
  ...over,
});

const advise = (
  rec: MicTestRecording,
  over: Partial<AudioSettings> = {},
  maxAvailable = true,
) =>
  micCheckAdvice(analyzeMicCheck(rec), {
    settings: settings(over),
    inputMode: "vad",
    desktop: false,
    maxAvailable,
    denoiserFailure: rec.denoiserFailure,
  });

describe("the microphone test's measurements", () => {
  it("measures a steady voice's level and the pause's floor", () => {
    const a = analyzeMicCheck(
      recording({
        silence: noise(2.5, -60),
        speech: mix(tone(8, -30), noise(8, -60)),
      }),
    );
    expect(a.dead).toBe(false);
    expect(a.speechDb).toBeCloseTo(-30, 0);
    expect(a.floorDb).toBeGreaterThan(-64);
    expect(a.floorDb).toBeLessThan(-58);
    expect(a.voiceSec).toBeGreaterThan(7);
    expect(a.gateCut).toBeNull();
  });

  it("a silent capture is dead and has no voice", () => {
    const a = analyzeMicCheck(recording({ speech: tone(8, -200) }));
    expect(a).toMatchObject({ dead: true, speechDb: null, voiceSec: 0 });
  });

  it.each([
    ["no clipped run", [0.5, 0.5, 0.5, 0.5], 0],
    ["two clipped samples are not a run", [0.99, 0.99, 0, 0], 0],
    ["three clipped samples are one", [0.99, -0.99, 0.99, 0], 1],
  ])("clipping: %s", (_why, values, events) => {
    expect(clipEvents(Float32Array.from(values), RATE)).toBe(events);
  });

  it("clipped runs closer than 10 ms are one event, further apart two", () => {
    const samples = new Float32Array(RATE);
    for (const start of [0, 100, 2000]) samples.fill(1, start, start + 3);
    expect(clipEvents(samples, RATE)).toBe(2);
  });

  it("the gate's share of voiced reports it kept shut", () => {
    const a = analyzeMicCheck(recording({ gate: gateReports(7) }));
    expect(a.gateCut).toBeCloseTo(0.7, 2);
    expect(a.gateLeak).toBe(0);
    expect(a.clicks).toBe(0);
  });
});

describe("the microphone test's advice", () => {
  const titles = (items: { title: string }[]) => items.map((i) => i.title);

  it("speech at −50 dB is too quiet, fixed by automatic gain when it is off", () => {
    const items = advise(recording({ speech: tone(8, -50) }), {
      autoGainControl: false,
    });
    expect(items[0]).toMatchObject({
      level: "bad",
      title: "Очень тихо, вас будут переспрашивать",
      detail:
        "Прибавьте громкость микрофона в настройках звука системы или поднесите его ближе.",
      fix: { label: "Включить автоусиление", patch: { autoGainControl: true } },
    });
  });

  it("with automatic gain already on, quiet speech has no fix", () => {
    const items = advise(recording({ speech: tone(8, -50) }));
    expect(items[0].fix).toBeUndefined();
  });

  it.each([
    [7, "bad", "Активация не пропускает голос"],
    [3, "warn", "Активация обрезает тихие слова"],
  ] as const)(
    "a gate shut for %i of 10 voiced reports: %s «%s»",
    (closed, level, title) => {
      const items = advise(recording({ gate: gateReports(closed) }));
      expect(items[0]).toMatchObject({ level, title });
    },
  );

  it("a manual threshold that cuts the voice offers the automatic one", () => {
    const items = advise(recording({ gate: gateReports(7) }), {
      vadAuto: false,
    });
    expect(items[0].fix).toEqual({
      label: "Порог автоматически",
      patch: { vadAuto: true },
    });
  });

  it("push-to-talk is tested without the gate, so there is no gate advice", () => {
    expect(
      testChainOptions(settings({ enhancedNoiseSuppression: true }), "ptt"),
    ).toMatchObject({
      gateEnabled: false,
    });
    expect(testChainOptions(settings(), "ptt")).toBeNull();
    expect(testChainOptions(settings(), "vad")?.gateEnabled).toBe(true);
    const items = advise(recording({}));
    expect(titles(items).filter((t) => t.startsWith("Активация"))).toEqual([]);
  });

  it("a dead microphone gets only its own advice", () => {
    expect(titles(advise(recording({ speech: tone(8, -200) })))).toEqual([
      "Микрофон ничего не передаёт",
    ]);
  });

  it("a pause with no voice after it asks for a few phrases", () => {
    const items = advise(
      recording({ silence: noise(2.5, -60), speech: noise(8, -60) }),
    );
    expect(titles(items)).toEqual(["Голоса не слышно"]);
  });

  it.each([
    [
      "noise almost as loud as the voice",
      -45,
      "Сильный фон: шум почти как голос",
      "bad",
    ],
    ["noise 25 dB under the voice", -55, "Слышен фон", "warn"],
    ["quiet pauses", -90, "Тишина в паузах", "ok"],
  ] as const)("%s", (_why, floor, title, level) => {
    const items = advise(
      recording({
        silence: noise(2.5, floor),
        speech: mix(tone(8, -30), noise(8, floor)),
      }),
    );
    expect(items.find((i) => i.title === title)?.level).toBe(level);
  });

  it.each([
    ["the browser's own", {}, true, undefined, "Включить «Усиленное»"],
    [
      "RNNoise, where «Максимальное» runs",
      { enhancedNoiseSuppression: true },
      true,
      undefined,
      "Включить «Максимальное»",
    ],
    [
      "RNNoise, where «Максимальное» has no files",
      { enhancedNoiseSuppression: true },
      false,
      undefined,
      undefined,
    ],
    ["DeepFilterNet", { deepFilter: true }, true, undefined, undefined],
    [
      "DeepFilterNet that failed",
      { deepFilter: true },
      true,
      "не удалось загрузить df_bg.wasm: 404",
      "Включить «Усиленное»",
    ],
    [
      "RNNoise that failed",
      { enhancedNoiseSuppression: true },
      true,
      "шумоподавление RNNoise остановилось",
      undefined,
    ],
  ] as const)(
    "noise advice over %s offers %s",
    (_, over, maxAvailable, denoiserFailure, fix) => {
      const noisy = recording({
        silence: noise(2.5, -45),
        speech: mix(tone(8, -30), noise(8, -45)),
        denoiserFailure,
      });
      const items = advise(noisy, over, maxAvailable);
      expect(
        items.find((i) => i.title.startsWith("Сильный фон"))?.fix?.label,
      ).toBe(fix);
    },
  );

  it.each([
    [{ deepFilter: true }, "Шумоподавление «Максимальное» не запустилось"],
    [
      { enhancedNoiseSuppression: true },
      "Шумоподавление «Усиленное» не запустилось",
    ],
  ])(
    "a denoiser that failed in the test heads the advice, saying why (%o)",
    (over, title) => {
      const items = advise(
        recording({ denoiserFailure: "не удалось загрузить df.js: 404" }),
        over,
      );
      expect(items[0]).toEqual({
        level: "bad",
        title,
        detail: "Проверка записана без него: не удалось загрузить df.js: 404.",
      });
    },
  );

  it("echo cancellation off is mentioned with its fix, above what is fine", () => {
    const items = advise(recording({}), { echoCancellation: false });
    expect(items[0]).toMatchObject({
      level: "info",
      title: "Эхоподавление выключено",
      fix: { patch: { echoCancellation: true } },
    });
    expect(items.map((i) => i.level)).toEqual(["info", "ok", "ok"]);
  });
});
