// @vitest-environment node
import { describe, expect, it } from "vitest";
import {
  DeepFilter,
  type DeepFilterGlue,
  type DeepFilterMessage,
} from "./deepFilter";
import { WorkletTextDecoder, installWorkletPolyfills } from "./dfPolyfills";

const RATE = 48000;
const BLOCK = 128;

/** Echoes each frame, negated, and costs `costMs` of the fake clock. */
function fakeGlue(costMs: number, fail?: string) {
  let clock = 0;
  const glue: DeepFilterGlue = {
    initSync: () => {
      if (fail) throw new Error(fail);
    },
    df_create: () => 7,
    df_get_frame_length: () => 480,
    df_process_frame: (_state, frame) => {
      clock += costMs;
      return frame.map((s) => -s);
    },
  };
  return { glue, now: () => clock };
}

function start(costMs: number, fail?: string) {
  const messages: DeepFilterMessage[] = [];
  const { glue, now } = fakeGlue(costMs, fail);
  const filter = new DeepFilter(
    glue,
    { module: {}, model: new Uint8Array(2) },
    RATE,
    (m) => messages.push(m),
    now,
  );
  return { filter, messages };
}

describe("deep filter frame adapter", () => {
  it("plays one frame of silence, then the processed input 480 samples later", () => {
    const { filter, messages } = start(1);
    expect(messages).toEqual([{ type: "ready", frame: 480 }]);
    const output: number[] = [];
    for (let b = 0; b < 20; b++) {
      const input = Float32Array.from(
        { length: BLOCK },
        (_, i) => b * BLOCK + i + 1,
      );
      const out = new Float32Array(BLOCK);
      filter.process([[input]], [[out]]);
      output.push(...out);
    }
    expect(output.slice(0, 480).every((s) => s === 0)).toBe(true);
    expect(output[480]).toBe(-1);
    expect(output[2000]).toBe(-(2000 - 480 + 1));
  });

  it("reports its load after each second of audio, counting underruns", () => {
    const { filter, messages } = start(2.5);
    for (let b = 0; b < 400; b++)
      filter.process([[new Float32Array(BLOCK)]], [[new Float32Array(BLOCK)]]);
    const loads = messages.filter((m) => m.type === "load");
    expect(loads.length).toBe(1);
    expect(loads[0]).toEqual({ type: "load", load: 0.25, underruns: 0 });
  });

  it("ends its processor once destroyed", () => {
    const { filter } = start(1);
    const block = () => [[new Float32Array(BLOCK)]];
    expect(filter.process(block(), block())).toBe(true);
    filter.destroy();
    expect(filter.process(block(), block())).toBe(false);
  });

  it("a failed start answers an error and then plays silence", () => {
    const { filter, messages } = start(1, "модель повреждена");
    expect(messages).toEqual([{ type: "error", message: "модель повреждена" }]);
    const out = new Float32Array(BLOCK).fill(1);
    filter.process([[new Float32Array(BLOCK).fill(1)]], [[out]]);
    expect(out.every((s) => s === 0)).toBe(true);
  });
});

describe("worklet polyfills", () => {
  it.each([
    { bytes: [0x41, 0xd1, 0x8f], text: "Aя" },
    { bytes: [0xe2, 0x82, 0xac], text: "€" },
    // A sequence cut by the end of the buffer is replaced, not read past.
    { bytes: [0x41, 0xe2, 0x82], text: "A\ufffd" },
    { bytes: [0xf0, 0x9f, 0x98, 0x80, 0x42], text: "\ufffdB" },
  ])("decodes $bytes", ({ bytes, text }) => {
    const buffer = new Uint8Array([...bytes, 0x5a]);
    expect(
      new WorkletTextDecoder().decode(buffer.subarray(0, bytes.length)),
    ).toBe(text);
  });

  it("keeps what the scope already has and fills in only the missing", () => {
    const ownCrypto = { getRandomValues: () => null };
    const scope: Record<string, unknown> = { crypto: ownCrypto };
    installWorkletPolyfills(scope);
    expect(scope.crypto).toBe(ownCrypto);
    expect(scope.TextDecoder).toBe(WorkletTextDecoder);
  });
});
