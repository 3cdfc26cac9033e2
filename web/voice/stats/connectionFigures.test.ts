import { describe, expect, it } from "vitest";
import {
  connectionVerdict,
  isHighLoss,
  isHighRtt,
  pingGrade,
  signalBars,
} from "./grades";
import { LossWindow } from "./lossWindow";
import { shouldPublishStats } from "./publishStats";
import { UnstableMarks } from "./unstableMarks";
import { MicLevelAccumulator } from "./micLevelAccumulator";
import {
  pushVoiceMetrics,
  recentVoiceMetrics,
  resetVoiceMetricsForTests,
} from "./voiceMetrics";

describe("LossWindow", () => {
  it("tells loss only from 300 packets on, with one decimal", () => {
    const window = new LossWindow();
    window.add(0, { expected: 1000, lost: 10 });
    window.add(2000, { expected: 1299, lost: 20 });
    expect(window.value()).toBeUndefined();
    window.add(4000, { expected: 1300, lost: 20 });
    expect(window.value()).toBe(3.3);
  });

  it("a counter reset (a new track) starts the window again", () => {
    const window = new LossWindow();
    window.add(0, { expected: 5000, lost: 0 });
    window.add(2000, { expected: 6000, lost: 100 });
    expect(window.value()).toBe(10);
    window.add(4000, { expected: 200, lost: 0 });
    window.add(6000, { expected: 400, lost: 1 });
    expect(window.value()).toBeUndefined();
    window.add(8000, { expected: 700, lost: 5 });
    expect(window.value()).toBe(1);
  });

  it("keeps one minute: older points go once a younger one is a minute old", () => {
    const window = new LossWindow();
    window.add(0, { expected: 0, lost: 0 });
    window.add(10_000, { expected: 1000, lost: 500 });
    window.add(69_999, { expected: 1500, lost: 500 });
    expect(window.value()).toBe(33.3);
    window.add(70_000, { expected: 2000, lost: 500 });
    // The first point went; 1000 packets since the second, none lost.
    expect(window.value()).toBe(0);
  });

  it("a lost count beyond the packets is limited to them", () => {
    const window = new LossWindow();
    window.add(0, { expected: 0, lost: 0 });
    window.add(2000, { expected: 400, lost: 900 });
    expect(window.value()).toBe(100);
  });
});

describe("UnstableMarks", () => {
  it.each([
    [
      "poor for 9 s is not marked",
      [
        ["poor", 0],
        ["poor", 9000],
      ],
      false,
    ],
    [
      "poor for 10 s is marked",
      [
        ["poor", 0],
        ["poor", 10_000],
      ],
      true,
    ],
    [
      "marked stays through 5 s of good",
      [
        ["lost", 0],
        ["lost", 10_000],
        ["good", 11_000],
        ["good", 16_000],
      ],
      true,
    ],
    [
      "marked goes after 6 s of good",
      [
        ["lost", 0],
        ["lost", 10_000],
        ["good", 11_000],
        ["good", 17_000],
      ],
      false,
    ],
    [
      "a good moment restarts the bad time",
      [
        ["poor", 0],
        ["good", 5000],
        ["poor", 6000],
        ["poor", 15_000],
      ],
      false,
    ],
  ] as const)("%s", (_, timeline, shown) => {
    const marks = new UnstableMarks();
    for (const [quality, at] of timeline) marks.update("p", quality, at);
    expect(marks.unstableFlag("p")).toBe(shown);
  });

  it("drops the marks of those who left", () => {
    const marks = new UnstableMarks();
    marks.update("gone", "lost", 0);
    marks.update("gone", "lost", 10_000);
    marks.keepOnly(new Set(["here"]));
    expect(marks.unstableFlag("gone")).toBe(false);
  });
});

describe("shouldPublishStats", () => {
  const last = { rttMs: 100, lossPct: 0.5, inLossPct: undefined, t: 0 };
  it.each([
    ["no round trip", {}, last, 60_000, false],
    ["nothing published yet", { rttMs: 40 }, null, 0, true],
    ["within 15 s", { rttMs: 200 }, last, 14_999, false],
    [
      "the same figures later",
      { rttMs: 105, lossPct: 0.9 },
      last,
      30_000,
      false,
    ],
    ["10 ms more", { rttMs: 110, lossPct: 0.5 }, last, 15_000, true],
    [
      "15 % of a small round trip",
      { rttMs: 23 },
      { rttMs: 20, t: 0 },
      15_000,
      true,
    ],
    [
      "loss into another bucket",
      { rttMs: 100, lossPct: 1.2 },
      last,
      15_000,
      true,
    ],
    [
      "incoming loss became measured",
      { rttMs: 100, lossPct: 0.5, inLossPct: 0 },
      last,
      15_000,
      true,
    ],
    [
      "outgoing loss stopped being measured",
      { rttMs: 100 },
      last,
      15_000,
      true,
    ],
  ])("%s", (_, stats, previous, now, expected) => {
    expect(shouldPublishStats(stats, previous, now)).toBe(expected);
  });
});

describe("grades", () => {
  it("118 ms grades bad, shows 3 bars and reads «в порядке»", () => {
    expect(pingGrade(118)).toBe("bad");
    expect(signalBars({ rttMs: 118 })).toBe(3);
    expect(connectionVerdict({ rttMs: 118 }).tip).toBe("в порядке");
  });

  it.each([
    [undefined, "unknown"],
    [59, "good"],
    [60, "fair"],
    [99, "fair"],
    [100, "bad"],
  ])("ping %s grades %s", (rtt, grade) => {
    expect(pingGrade(rtt)).toBe(grade);
  });

  it.each([
    [{}, 0],
    [{ rttMs: 30, inLossPct: 5 }, 1],
    [{ rttMs: 251 }, 2],
    [{ rttMs: 30, lossPct: 2 }, 2],
    [{ rttMs: 61 }, 3],
    [{ rttMs: 30, lossPct: 1 }, 3],
    [{ rttMs: 60 }, 4],
  ])("%o shows %i bars", (stats, bars) => {
    expect(signalBars(stats)).toBe(bars);
  });

  it.each([
    [{}, "измеряется", []],
    [
      { rttMs: 300, inLossPct: 2 },
      "задержка и пропадания",
      [
        "Сервер далеко, попробуйте сменить его",
        "Проверьте Wi-Fi или закройте загрузки",
      ],
    ],
    [
      { rttMs: 30, lossPct: 5 },
      "голос прерывается",
      ["Проверьте Wi-Fi или закройте загрузки"],
    ],
    [
      { rttMs: 30, lossPct: 2 },
      "голос может пропадать",
      ["Проверьте Wi-Fi или закройте загрузки"],
    ],
    [
      { rttMs: 251 },
      "голос с задержкой",
      ["Сервер далеко, попробуйте сменить его"],
    ],
    [{ rttMs: 126 }, "пинг немного выше обычного", []],
    [{ rttMs: 125 }, "в порядке", []],
  ])("%o reads %s", (stats, tip, advice) => {
    expect(connectionVerdict(stats)).toMatchObject({ tip, advice });
  });

  it("high marks begin above 250 ms and at 2 %", () => {
    expect([isHighRtt(250), isHighRtt(251), isHighRtt(undefined)]).toEqual([
      false,
      true,
      false,
    ]);
    expect([isHighLoss(1.9), isHighLoss(2), isHighLoss(undefined)]).toEqual([
      false,
      true,
      false,
    ]);
  });
});

describe("MicLevelAccumulator", () => {
  it("sums up the reports since the last take, then starts over", () => {
    const levels = new MicLevelAccumulator();
    expect(levels.take()).toBeUndefined();
    levels.add({ levelDb: -30.04, meanDb: -40, open: false, thresholdDb: -50 });
    levels.add({
      levelDb: -20.06,
      meanDb: -Infinity,
      open: true,
      thresholdDb: -45,
    });
    levels.add({ levelDb: -25, meanDb: -35, open: false, thresholdDb: -44 });
    expect(levels.take()).toEqual({
      micPeakDb: -20.1,
      micMeanDb: -37.5,
      gateOpen: true,
      thresholdDb: -44,
    });
    expect(levels.take()).toBeUndefined();
  });
});

describe("voice metrics list", () => {
  it("keeps the last ten minutes and at most 700 samples", () => {
    resetVoiceMetricsForTests();
    const sample = (t: number) => ({
      t,
      state: "connected" as const,
      micOn: true,
      ptt: false,
      deafened: false,
      participants: 2,
    });
    for (let i = 0; i < 800; i += 1) pushVoiceMetrics(sample(i * 100));
    expect(recentVoiceMetrics(80_000)).toHaveLength(700);
    pushVoiceMetrics(sample(700_000));
    expect(recentVoiceMetrics(700_000).map((s) => s.t)).toEqual([700_000]);
  });
});
