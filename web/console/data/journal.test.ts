import { describe, expect, it } from "vitest";
import { dataSummary, isImportantKind, mergeJournals } from "./journal";

describe("mergeJournals", () => {
  const log = [
    JSON.stringify({ src: "ui", e: { t: 20, kind: "voice.join", data: {} } }),
    "not json {",
    "",
    JSON.stringify({
      src: "shell",
      t: 15,
      kind: "hotkey.start",
      data: { n: 1 },
    }),
    JSON.stringify({ src: "ui", e: { t: 30, kind: "ui.hang", data: null } }),
    JSON.stringify({ src: "shell", t: "soon", kind: "bad.time" }),
    JSON.stringify([1, 2]),
  ].join("\n");

  it("lists an event in both files once, skips bad lines and sorts by time", () => {
    const events = [
      { t: 20, kind: "voice.join", data: { from: "page" } },
      { t: 10, kind: "app.start" },
      { t: "x", kind: "no.time" },
    ];
    expect(mergeJournals(events, log).map((e) => [e.t, e.kind, e.src])).toEqual(
      [
        [10, "app.start", "ui"],
        [15, "hotkey.start", "shell"],
        [20, "voice.join", "ui"],
        [30, "ui.hang", "ui"],
      ],
    );
    expect(mergeJournals(events, log)[2].data).toEqual({ from: "page" });
  });

  it.each([
    ["an object", { t: 1, kind: "a" }],
    ["a text", "[]"],
    ["nothing", null],
  ])("reads the log alone when events.json is %s", (_, events) => {
    expect(mergeJournals(events, log)).toHaveLength(3);
  });

  it("keeps the order of entries with equal times", () => {
    const events = [
      { t: 5, kind: "b" },
      { t: 5, kind: "a" },
    ];
    expect(mergeJournals(events, "").map((e) => e.kind)).toEqual(["b", "a"]);
  });
});

describe("dataSummary", () => {
  it.each<[string, unknown, string]>([
    ["nothing for no data", undefined, ""],
    ["nothing for a list", [1, 2], ""],
    [
      "texts as they are, others as JSON, no stack, no nulls",
      {
        msg: "сбой",
        code: 5,
        stack: "at x",
        gone: null,
        ok: true,
        o: { a: 1 },
      },
      'msg: сбой · code: 5 · ok: true · o: {"a":1}',
    ],
    [
      "a value over 160 characters cut to 160 with an ellipsis",
      { long: "я".repeat(200) },
      `long: ${"я".repeat(160)}…`,
    ],
    [
      "a value of 160 kept whole",
      { v: "x".repeat(160) },
      `v: ${"x".repeat(160)}`,
    ],
  ])("%s", (_, data, summary) => {
    expect(dataSummary(data)).toBe(summary);
  });
});

describe("isImportantKind", () => {
  it.each<[string, boolean]>([
    ["error.unhandled", true],
    ["console.error", true],
    ["ui.hang.start", true],
    ["mic.device.error", true],
    ["voice.processing.error", true],
    ["shell.previous-killed", true],
    ["voice.disconnected", true],
    ["voice.connected", false],
    ["console.warn", false],
    ["constructor", false],
  ])("%s → %s", (kind, important) => {
    expect(isImportantKind(kind)).toBe(important);
  });
});
