import { describe, expect, it } from "vitest";
import { historyCell, patternCell, singleRowCell } from "./meterCells";
import { noteSpeakers, recentSpeakers } from "./recentSpeakers";
import { stagePerson } from "./testStage";
import { largeColumns, tileTier } from "./tileTier";
import { meterState, tileState, type StageParticipant } from "./tileState";

const base: StageParticipant = { ...stagePerson(1), name: "Вера" };
const clean = { timedOut: false, serverMuted: false };

describe("tile tiers and columns", () => {
  it.each([
    [1, "l"],
    [3, "l"],
    [4, "m"],
    [6, "m"],
    [7, "s"],
    [16, "s"],
    [17, "x"],
  ])("%i people give tier %s", (count, tier) => {
    expect(tileTier(count)).toBe(tier);
  });

  it.each([
    [3, false, 3],
    [3, true, 3],
    [1, true, 2],
    [2, false, 2],
  ])("%i people, invite %s: %i columns", (count, invite, columns) => {
    expect(largeColumns(count, invite)).toBe(columns);
  });
});

describe("tile state, tone, icon and meter", () => {
  it.each([
    [
      { connecting: true, micEnabled: false },
      clean,
      "Подключается…",
      "muted",
      null,
      "off",
    ],
    [
      {},
      { timedOut: true, serverMuted: true },
      "Тайм-аут",
      "danger",
      "clock",
      "off",
    ],
    [
      {},
      { timedOut: false, serverMuted: true },
      "Заглушён модератором",
      "danger",
      "ban",
      "off",
    ],
    [
      { volume: 0, isSpeaking: true },
      clean,
      "Заглушён для вас",
      "muted",
      null,
      "speaking",
    ],
    [
      { volume: 0, isLocal: true, deafened: true },
      clean,
      "Звук выкл.",
      "danger",
      "headphonesOff",
      "live",
    ],
    [{ isSpeaking: true }, clean, "Говорит", "speaking", null, "speaking"],
    [{ unstable: true }, clean, "Плохая связь", "danger", null, "off"],
    [{}, clean, "", "muted", null, "off"],
    [{ isLocal: true }, clean, "", "muted", null, "live"],
    [{ micEnabled: false }, clean, "Микрофон выкл.", "danger", "micOff", "off"],
  ] as const)(
    "%o with %o reads «%s» (%s, icon %s), meter %s",
    (change, person, text, tone, icon, meter) => {
      const p = { ...base, ...change };
      expect(tileState(p, person)).toEqual({ text, tone, icon });
      expect(meterState(p, person)).toBe(meter);
    },
  );
});

describe("meter cells", () => {
  it("lights the pattern's column heights while speaking, bottom row first", () => {
    // column 2 has height 4 of 4 rows, column 7 height 1
    const lit = (r: number, c: number) =>
      patternCell(r, c, 4, 8, "speaking", false) === "cell is-lit";
    expect([0, 1, 2, 3].map((r) => lit(r, 2))).toEqual([
      true,
      true,
      true,
      true,
    ]);
    expect([0, 1, 2, 3].map((r) => lit(r, 7))).toEqual([
      false,
      false,
      false,
      true,
    ]);
  });

  it("skips every third column on one row and lights nothing when off", () => {
    const row = [0, 1, 2, 3, 4, 5].map((c) =>
      patternCell(0, c, 1, 6, "speaking", false),
    );
    expect(row).toEqual([
      "cell is-lit",
      "cell",
      "cell is-lit",
      "cell is-lit",
      "cell",
      "cell is-lit",
    ]);
    expect(patternCell(3, 2, 4, 8, "off", false)).toBe("cell");
  });

  it("shows the own idle line and the loss marks on unlit cells", () => {
    expect(patternCell(3, 0, 4, 8, "live", false)).toBe("cell is-live");
    expect(patternCell(3, 2, 4, 8, "live", false)).toBe("cell");
    expect(patternCell(0, 3, 4, 8, "off", true)).toBe("cell is-loss");
  });

  it("lights a one-row meter outwards from the centre by the peak", () => {
    const row = (peak: number) =>
      [0, 1, 2, 3, 4, 5].map(
        (c) =>
          singleRowCell(c, 6, peak, "live", false) ===
          "cell is-lit is-measured",
      );
    expect(row(0.34)).toEqual([false, false, true, true, false, false]);
    expect(row(1)).toEqual([true, true, true, true, true, true]);
    expect(row(0.01)).toEqual([false, false, false, false, false, false]);
  });

  it("reads older history further from the centre", () => {
    const history = [1, 0, 0];
    const litAt = (c: number) =>
      historyCell(2, c, 3, 6, history, "speaking", false) ===
      "cell is-lit is-measured";
    expect([0, 1, 2, 3, 4, 5].map(litAt)).toEqual([
      false,
      false,
      true,
      true,
      false,
      false,
    ]);
  });
});

describe("recent speakers", () => {
  it("keeps someone for six seconds after they stop, most recent first, and only those present", () => {
    let seen = noteSpeakers(new Map(), ["a"], 0);
    seen = noteSpeakers(seen, ["b", "gone"], 2000);
    expect(recentSpeakers(seen, ["a", "b"], 5999)).toEqual(["b", "a"]);
    expect(recentSpeakers(seen, ["a", "b"], 6000)).toEqual(["b"]);
  });

  it("shows at most five", () => {
    const seen = noteSpeakers(new Map(), ["1", "2", "3", "4", "5", "6"], 0);
    expect(
      recentSpeakers(seen, ["1", "2", "3", "4", "5", "6"], 10),
    ).toHaveLength(5);
  });
});
