import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { PROCESSOR_ENDED } from "./endWorklet";
import { FakeContext, FakeNode } from "./fakeMicAudio";
import { releaseLeveler } from "./releaseLeveler";
import {
  createLevelerNode,
  holdAudioContext,
  sharedAudioContext,
} from "./sharedAudioContext";

// A voice's leveler is kept on the call's context for the next voice: the desktop's engine
// keeps every worklet node until its context closes, so one made a visit would stay for the
// rest of the call.

class FakeLeveler extends FakeNode {
  constructor(
    readonly context: FakeContext,
    name: string,
    options: AudioWorkletNodeOptions,
  ) {
    super(name, options);
    context.nodes.push(this);
  }
}

let context: FakeContext;

beforeEach(() => {
  context = new FakeContext();
  vi.stubGlobal("AudioContext", function () {
    context.state = "running";
    return context;
  });
  vi.stubGlobal("AudioWorkletNode", FakeLeveler);
});
afterEach(() => vi.unstubAllGlobals());

const levelers = () => context.nodes.filter((n) => n.label === "pelk-leveler");

describe("levelers kept for the next voice", () => {
  it("hands a leveler a voice let go to the next voice, started afresh, and makes no other", async () => {
    const release = holdAudioContext(sharedAudioContext());
    const first = (await createLevelerNode(true)) as unknown as FakeLeveler;
    first.connect(context.make("gain"));
    releaseLeveler(first as unknown as AudioNode);
    expect(first.outputs.size).toBe(0);
    expect(first.posted).toEqual([]);

    const next = await createLevelerNode(false);
    expect(next).toBe(first);
    expect(first.posted).toEqual([{ fresh: true, enabled: false }]);
    // Two voices at once need two.
    const second = await createLevelerNode(true);
    expect(second).not.toBe(first);
    expect(levelers()).toHaveLength(2);
    release();
  });

  it("stops the kept levelers when the call lets its context go, and closes it once they ended", async () => {
    const release = holdAudioContext(sharedAudioContext());
    const kept = (await createLevelerNode(true)) as unknown as FakeLeveler;
    releaseLeveler(kept as unknown as AudioNode);
    release();
    expect(kept.posted).toEqual([{ stop: true }]);
    expect(context.state).toBe("running");
    kept.port.onmessage?.({ data: PROCESSOR_ENDED });
    await vi.waitFor(() => expect(context.state).toBe("closed"));
  });

  it("stops a leveler let go after its call ended, and keeps none for the next call", async () => {
    const release = holdAudioContext(sharedAudioContext());
    const late = (await createLevelerNode(true)) as unknown as FakeLeveler;
    release();
    releaseLeveler(late as unknown as AudioNode);
    expect(late.posted).toEqual([{ stop: true }]);
    late.port.onmessage?.({ data: PROCESSOR_ENDED });
    await vi.waitFor(() => expect(context.state).toBe("closed"));

    context = new FakeContext();
    const releaseNext = holdAudioContext(sharedAudioContext());
    const made = await createLevelerNode(true);
    expect(made).not.toBe(late);
    releaseNext();
  });
});
