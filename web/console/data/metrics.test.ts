import { Blob as NodeBlob } from "node:buffer";
import { describe, expect, it } from "vitest";
import {
  bands,
  CHART_PAD,
  nearestIndex,
  networkSamples,
  networkTop,
  samplesOf,
  seriesPath,
  timeScale,
  valueScale,
} from "./metrics";
import { readoutText } from "./readout";
import { trackLabel } from "./trackLabels";
import {
  VIEWER_MAX_BYTES,
  VIEWER_MAX_CHARS,
  viewerText,
  voiceStateText,
} from "./viewerText";

const sample = (t: number, more: Record<string, unknown> = {}) => ({
  t,
  ...more,
});

describe("chart scales", () => {
  it("draws a send loss of 2.5 % as 25 on the network chart and reads it back as 2.5", () => {
    const raw = [sample(0, { lossPct: 2.5, micOn: true }), sample(1000)];
    expect(networkSamples(raw)[0].lossPct).toBe(25);
    expect(readoutText(raw[0])).toContain("отправка 2.5%");
  });

  it.each<[string, Record<string, unknown>[], number]>([
    ["at least 100", [{ rttMs: 40 }], 100],
    [
      "the largest value rounded up to 50",
      [{ rttMs: 40 }, { jitterMs: 151 }],
      200,
    ],
    ["scaled loss counts", [{ lossPct: 12 }], 150],
    ["non-finite values ignored", [{ rttMs: Infinity }, { rttMs: null }], 100],
  ])("the network chart's top is %s", (_, values, top) => {
    const scaled = networkSamples(values.map((v, i) => sample(i, v)));
    expect(networkTop(scaled)).toBe(top);
  });

  it("maps values into the plot, clamped to its range", () => {
    const y = valueScale(-90, 0);
    expect(y(0)).toBe(CHART_PAD.top);
    expect(y(-90)).toBe(150 - CHART_PAD.bottom);
    expect(y(-200)).toBe(y(-90));
    const { x, t } = timeScale([sample(1000), sample(2000)]);
    expect(x(1000)).toBe(CHART_PAD.left);
    expect(t(x(1500))).toBeCloseTo(1500);
  });
});

describe("gaps and bands", () => {
  const samples = [
    sample(0, { rttMs: 10, gateOpen: true, state: "connected" }),
    sample(10, { rttMs: null, gateOpen: false, state: "reconnecting" }),
    sample(20, { rttMs: NaN, state: "connected" }),
    sample(30, { rttMs: 30, gateOpen: true, state: "connected" }),
    sample(40, { rttMs: 40, state: "connected" }),
  ];
  const x = (t: number) => t;
  const y = (v: number) => v;

  it("a missing or non-finite value breaks the line", () => {
    expect(seriesPath(samples, "rttMs", x, y)).toBe(
      "M0.0 10.0 M30.0 30.0 L40.0 40.0",
    );
  });

  it("bands run from a matching sample to its successor; the last has none", () => {
    expect(bands(samples, (s) => s.gateOpen === true, x)).toEqual([
      { x: 0, width: 10 },
      { x: 30, width: 10 },
    ]);
    expect(bands(samples, (s) => s.state !== "connected", x)).toEqual([
      { x: 10, width: 10 },
    ]);
  });

  it("hover picks the nearest sample, the earlier on a tie", () => {
    expect(nearestIndex(samples, 14)).toBe(1);
    expect(nearestIndex(samples, 15)).toBe(1);
    expect(nearestIndex(samples, 16)).toBe(2);
  });

  it.each<[string, unknown, number]>([
    ["not a list", { t: 1 }, 0],
    ["entries without a time", [{ t: "x" }, null, 5, { t: 2 }], 1],
  ])("samples of a file that is %s", (_, value, count) => {
    expect(samplesOf(value)).toHaveLength(count);
  });
});

describe("viewer and labels", () => {
  it("cuts a 500,000-character log at 400,000 with the note", () => {
    const shown = viewerText("x".repeat(500_000));
    expect(shown).toBe(
      "x".repeat(VIEWER_MAX_CHARS) + "\n… (обрезано, скачайте архив)",
    );
  });

  it("re-indents JSON by two spaces and leaves other text as it is", () => {
    expect(viewerText('{"a":[1]}')).toBe('{\n  "a": [\n    1\n  ]\n}');
    expect(viewerText("<b>не JSON</b>")).toBe("<b>не JSON</b>");
  });

  it.each<[string, string, string | undefined]>([
    ["a small JSON file", '{"mic":true}', '{\n  "mic": true\n}'],
    ["a small file that is not JSON", "{оборвано", undefined],
    [
      "a file longer than the viewer reads",
      JSON.stringify({ devices: "x".repeat(VIEWER_MAX_BYTES) }),
      '{"devices":"' +
        "x".repeat(VIEWER_MAX_CHARS - 12) +
        "\n… (обрезано, скачайте архив)",
    ],
  ])("voice.json: %s", async (_, text, shown) => {
    // jsdom's Blob cannot be read as text; the platform's can, as a browser's can.
    const blob = new NodeBlob([text]) as unknown as Blob;
    expect(await voiceStateText(blob)).toBe(shown);
  });

  it.each([
    ["mic-raw.wav", "Микрофон без обработки"],
    ["in-Вера.wav", "Собеседник: Вера"],
    ["constructor.wav", "constructor"],
    ["toString", "toString"],
  ])("track %s reads «%s»", (entry, label) => {
    expect(trackLabel(entry)).toBe(label);
  });
});
