// @vitest-environment node
import { beforeAll, describe, expect, it, vi } from "vitest";
import { RATE, run as play } from "./levelerSignals";

// The leveler's processor as the audio thread runs it: a node kept from a voice that left is
// started afresh for the next one, so that voice's gain is not the last one's.

interface Processor {
  port: { onmessage: ((event: { data: unknown }) => void) | null };
  process(inputs: Float32Array[][], outputs: Float32Array[][]): boolean;
}
type ProcessorClass = new (options: {
  processorOptions?: Record<string, unknown>;
}) => Processor;

let LevelerProcessor: ProcessorClass;

beforeAll(async () => {
  vi.stubGlobal("sampleRate", RATE);
  vi.stubGlobal(
    "AudioWorkletProcessor",
    class {
      readonly port = { onmessage: null, postMessage: () => {} };
    },
  );
  vi.stubGlobal("registerProcessor", (_name: string, made: ProcessorClass) => {
    LevelerProcessor = made;
  });
  await import("./levelerWorklet");
});

describe("a leveler's processor kept for the next voice", () => {
  it("levels the next voice as a new processor would, not with the last voice's gain", () => {
    const kept = new LevelerProcessor({ processorOptions: { enabled: true } });
    play(kept, -70, 2);
    // A quiet voice long enough to be lifted by the most the leveler gives.
    play(kept, -40, 10);
    kept.port.onmessage!({ data: { fresh: true, enabled: true } });

    const made = new LevelerProcessor({ processorOptions: { enabled: true } });
    expect(play(kept, -20, 0.5)).toBe(play(made, -20, 0.5));
  });

  it("takes the setting the next voice is levelled with", () => {
    const kept = new LevelerProcessor({ processorOptions: { enabled: true } });
    kept.port.onmessage!({ data: { fresh: true, enabled: false } });
    const off = new LevelerProcessor({ processorOptions: { enabled: false } });
    play(kept, -70, 1);
    play(off, -70, 1);
    expect(play(kept, -40, 5)).toBe(play(off, -40, 5));
  });
});
