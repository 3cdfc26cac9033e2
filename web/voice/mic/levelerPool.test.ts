import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { PROCESSOR_ENDED } from "./endWorklet";
import { FakeContext, FakeNode } from "./fakeMicAudio";
import { releaseLeveler } from "./releaseLeveler";
import {
  createLevelerNode,
  holdAudioContext,
  sharedAudioContext,
} from "./sharedAudioContext";

// In the desktop client's engine, which keeps every worklet node until its context closes, a
// voice's leveler is kept on the call's context for the next voice: one made a visit would
// stay for the rest of the call. A browser that frees ended nodes gets them ended.

const DESKTOP_ENGINE =
  "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) QtWebEngine/6.4.2 Chrome/102.0.5005.177 Safari/537.36";
const BROWSER =
  "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/140.0.0.0 Safari/537.36";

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
  vi.spyOn(navigator, "userAgent", "get").mockReturnValue(DESKTOP_ENGINE);
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const levelers = () => context.nodes.filter((n) => n.label === "pelk-leveler");

describe("levelers kept for the next voice in the desktop client's engine", () => {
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

describe("levelers in a browser that frees ended worklet nodes", () => {
  it("stops a leveler its voice let go and makes the next voice its own", async () => {
    vi.spyOn(navigator, "userAgent", "get").mockReturnValue(BROWSER);
    const release = holdAudioContext(sharedAudioContext());
    const first = (await createLevelerNode(true)) as unknown as FakeLeveler;
    releaseLeveler(first as unknown as AudioNode);
    expect(first.posted).toEqual([{ stop: true }]);
    expect(await createLevelerNode(true)).not.toBe(first);
    first.port.onmessage?.({ data: PROCESSOR_ENDED });
    release();
  });
});
