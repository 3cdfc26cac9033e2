import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { MicLevelReport } from "../engine/micProcessorSeam";
import type { MicProcessorOptions } from "../settings/roomOptions";
import {
  chainOf,
  fakeMicAudio,
  stubMediaStream,
  type FakeNode,
} from "./fakeMicAudio";
import { GATE_TIMING, MicProcessor } from "./micProcessor";
import { holdAudioContext, sharedAudioContext } from "./sharedAudioContext";

const OPTIONS: MicProcessorOptions = {
  denoiser: "rnnoise",
  gateEnabled: true,
  autoThreshold: false,
  thresholdDb: -45,
  speechOnly: false,
  speechProfile: "precise",
};
const track = {} as MediaStreamTrack;

function setUp(options: Partial<MicProcessorOptions> = {}) {
  const fake = fakeMicAudio();
  const levels: MicLevelReport[] = [];
  const loads: unknown[] = [];
  const failures: unknown[] = [];
  const processor = new MicProcessor(
    { ...OPTIONS, ...options },
    fake.audio,
    (report) => levels.push(report),
    (load) => loads.push(load),
    (error) => failures.push(error),
  );
  const gate = () => processor.gate as unknown as FakeNode;
  const report = (meanDb: number) =>
    gate().port.onmessage!({
      data: { levelDb: meanDb, meanDb, open: false, thresholdDb: -45 },
    });
  return { ...fake, processor, levels, loads, failures, gate, report };
}

beforeEach(stubMediaStream);
afterEach(() => vi.unstubAllGlobals());

describe("microphone processor chain", () => {
  it("switches denoisers in place: enhanced → max → off", async () => {
    const { processor, context, loads, createDeepFilterNode } = setUp();
    await processor.init({ track });
    expect(chainOf(context)).toEqual([
      "source",
      "pelk-rnnoise",
      "voice-gate",
      "destination",
    ]);
    expect(context.state).toBe("running");
    expect(processor.processedTrack).toMatchObject({
      kind: "audio",
      readyState: "live",
    });
    const rnnoise = context.nodes.find((n) => n.label === "pelk-rnnoise")!;

    await processor.update({ ...OPTIONS, denoiser: "deepfilter" });
    // A dropped worklet frees its heap and stops only when told to.
    expect(rnnoise.posted).toEqual(["destroy"]);
    expect(rnnoise.outputs.size).toBe(0);
    expect(createDeepFilterNode).toHaveBeenCalledOnce();
    expect(chainOf(context)).toEqual([
      "source",
      "deep-filter",
      "voice-gate",
      "destination",
    ]);

    const deepFilter = context.nodes.find((n) => n.label === "deep-filter")!;
    await processor.update({ ...OPTIONS, denoiser: null });
    expect(deepFilter.posted).toEqual(["destroy"]);
    // Its late load reports are no longer heard; the port waits only for its end.
    deepFilter.port.onmessage?.({ data: { type: "load", load: 0.9 } });
    expect(chainOf(context)).toEqual(["source", "voice-gate", "destination"]);
    expect(loads).toEqual([null, { load: 0.2, underruns: 0 }, null]);
    // One module load of RNNoise's worklet per context, however often it is built.
    await processor.update(OPTIONS);
    expect(context.modules).toEqual(["gate.js", "rnnoise.js"]);

    const output = processor.processedTrack;
    await processor.destroy();
    expect(context.state).toBe("closed");
    expect(
      context.nodes.filter((n) => n.label === "pelk-rnnoise").at(-1)!.posted,
    ).toEqual(["destroy"]);
    const gate = context.nodes.find((n) => n.label === "voice-gate")!;
    expect(gate.posted.at(-1)).toEqual({ stop: true });
    expect(output?.readyState).toBe("ended");
  });

  it("a denoiser that cannot start on an update leaves source → gate and throws", async () => {
    const { processor, context, createDeepFilterNode, failures } = setUp();
    await processor.init({ track });
    createDeepFilterNode.mockRejectedValueOnce(new Error("нет модели"));
    await expect(
      processor.update({ ...OPTIONS, denoiser: "deepfilter" }),
    ).rejects.toThrow("нет модели");
    expect(processor.denoiserKind).toBeNull();
    expect(chainOf(context)).toEqual(["source", "voice-gate", "destination"]);
    expect(failures).toEqual([]);
  });

  it.each([
    { denoiser: "rnnoise", step: "init" },
    { denoiser: "deepfilter", step: "init" },
    // A device switch with the denoiser still missing: it is tried and missed again.
    { denoiser: "rnnoise", step: "restart" },
  ] as const)(
    "a $denoiser that cannot start on $step keeps the gate running, tells, and is tried again by the next update",
    async ({ denoiser, step }) => {
      const set = setUp({ denoiser });
      const { processor, context, audio, createDeepFilterNode, gate } = set;
      const wasm = vi.spyOn(audio.rnnoise, "module");
      const refuse = () => {
        const error = new Error("не удалось загрузить RNNoise: 404");
        wasm.mockRejectedValueOnce(error);
        createDeepFilterNode.mockRejectedValueOnce(error);
      };
      refuse();
      await processor.init({ track });
      if (step === "restart") {
        refuse();
        await processor.restart({ track });
      }
      expect(set.failures).toEqual(
        Array(step === "restart" ? 2 : 1).fill(
          new Error("не удалось загрузить RNNoise: 404"),
        ),
      );
      expect(processor.denoiserKind).toBeNull();
      expect(chainOf(context)).toEqual(["source", "voice-gate", "destination"]);
      expect(gate().posted.at(-1)).toMatchObject({ enabled: true });
      expect(context.state).toBe("running");

      await processor.update({ ...OPTIONS, denoiser, thresholdDb: -40 });
      expect(processor.denoiserKind).toBe(denoiser);
      expect(chainOf(context)).toHaveLength(4);
    },
  );

  it("sends every gate setting with the fixed timing and the speech profile", async () => {
    const { processor, gate } = setUp({ speechProfile: "fast" });
    await processor.init({ track });
    expect(gate().posted[0]).toEqual({
      enabled: true,
      thresholdDb: -45,
      ...GATE_TIMING,
      speechOnly: false,
      speechOpen: 0.5,
      speechFrames: 2,
      speechKeepMs: 400,
      speechDelayFrames: 1,
      speechLink: expect.stringMatching(/^rnnoise-\d+$/),
    });
  });
});

describe("automatic threshold", () => {
  it("starts at −30, sends only changes of 0.5 dB or more, and starts again on a new device", async () => {
    const { processor, gate, report, levels } = setUp({ autoThreshold: true });
    await processor.init({ track });
    expect(gate().posted[0]).toMatchObject({ thresholdDb: -30 });
    // The floor is recomputed on the first push and then on every fourth.
    for (const meanDb of [-60, -60, -60, -60, -60.3, -61, -61, -61, -61])
      report(meanDb);
    const sent = gate().posted.slice(1);
    expect(sent).toEqual([{ thresholdDb: -50 }, { thresholdDb: -51 }]);
    expect(levels.map((l) => l.thresholdDb)).toEqual([
      -50, -50, -50, -50, -50.3, -50.3, -50.3, -50.3, -51,
    ]);

    await processor.restart({ track });
    expect(gate().posted.at(-1)).toMatchObject({ thresholdDb: -30 });
  });
});

describe("speech probabilities for the gate", () => {
  const posted = (gate: () => FakeNode) =>
    gate().posted.filter((m) => typeof m === "object") as Record<
      string,
      unknown
    >[];
  const lastLink = (gate: () => FakeNode) =>
    posted(gate)
      .filter((m) => "speechLink" in m)
      .at(-1)!.speechLink;

  it("links the gate to each new RNNoise node, and to none without one; both run one compiled RNNoise", async () => {
    const { processor, context, gate, rnnoiseModule } = setUp({
      speechOnly: true,
    });
    await processor.init({ track });
    const rnnoiseNodes = () =>
      context.nodes.filter((n) => n.label === "pelk-rnnoise");
    const first = rnnoiseNodes()[0]!.options as {
      processorOptions: { speechLink: string; wasmModule: unknown };
    };
    const link = first.processorOptions.speechLink;
    expect(lastLink(gate)).toBe(link);
    expect(first.processorOptions.wasmModule).toBe(
      await rnnoiseModule.mock.results[0]!.value,
    );
    // One RNNoise pass: the gate's own detector is not even sent its module.
    await Promise.resolve();
    expect(posted(gate).some((m) => "speechModule" in m)).toBe(false);

    await processor.update({ ...OPTIONS, speechOnly: true, denoiser: null });
    expect(lastLink(gate)).toBeNull();
    await vi.waitFor(() =>
      expect(posted(gate).find((m) => "speechModule" in m)?.speechModule).toBe(
        first.processorOptions.wasmModule,
      ),
    );

    await processor.update({ ...OPTIONS, speechOnly: true });
    const second = rnnoiseNodes()[1]!.options as typeof first;
    expect(second.processorOptions.speechLink).not.toBe(link);
    expect(lastLink(gate)).toBe(second.processorOptions.speechLink);
  });
});

describe("speech detector module", () => {
  it("is sent once, and offered again with the next options after a failure", async () => {
    const { processor, gate, rnnoiseModule } = setUp({
      speechOnly: true,
      denoiser: null,
    });
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    rnnoiseModule.mockRejectedValueOnce(new Error("404"));
    await processor.init({ track });
    await vi.waitFor(() => expect(warn).toHaveBeenCalled());
    const modules = () =>
      gate().posted.filter((m) => "speechModule" in (m as object));
    expect(modules()).toEqual([]);
    await processor.update({ ...OPTIONS, speechOnly: true, denoiser: null });
    await processor.update({ ...OPTIONS, speechOnly: true, denoiser: null });
    await vi.waitFor(() => expect(modules()).toHaveLength(1));
    expect(rnnoiseModule).toHaveBeenCalledTimes(2);
  });
});

describe("pausing a processor", () => {
  function onContext(shared: boolean) {
    const fake = fakeMicAudio();
    if (shared) fake.context.state = "running";
    const processor = new MicProcessor(
      OPTIONS,
      fake.audio,
      undefined,
      undefined,
      undefined,
      shared ? (fake.context as unknown as AudioContext) : null,
    );
    return { ...fake, processor };
  }
  const FULL = ["source", "pelk-rnnoise", "voice-gate", "destination"];

  it.each([
    {
      name: "of its own suspends its context and keeps the chain",
      shared: false,
      paused: { state: "suspended", chain: FULL },
    },
    {
      // Suspending the shared context would silence every remote voice.
      name: "on the shared context keeps it running and cuts the source off",
      shared: true,
      paused: { state: "running", chain: ["source"] },
    },
  ])("$name; resuming restores both", async ({ shared, paused }) => {
    const { processor, context } = onContext(shared);
    await processor.init({ track });
    await processor.pause();
    expect({ state: context.state, chain: chainOf(context) }).toEqual(paused);
    await processor.resume();
    expect({ state: context.state, chain: chainOf(context) }).toEqual({
      state: "running",
      chain: FULL,
    });
  });

  it("on the shared context stays cut off through a denoiser change, and resumes into the new chain", async () => {
    const { processor, context } = onContext(true);
    await processor.init({ track });
    await processor.pause();
    await processor.update({ ...OPTIONS, denoiser: null });
    expect(chainOf(context)).toEqual(["source"]);
    await processor.resume();
    await processor.resume();
    expect(chainOf(context)).toEqual(["source", "voice-gate", "destination"]);
  });

  // The browser keeps queueing the microphone for a source node nobody reads; connected
  // again, that node would hold every later sample back by its full queue.
  it.each([
    { name: "its own context", shared: false },
    { name: "the shared context", shared: true },
  ])(
    "on $name goes on through a new source node, the old one connected to nothing",
    async ({ shared }) => {
      const { processor, context } = onContext(shared);
      await processor.init({ track });
      const before = processor.source as unknown as FakeNode;
      await processor.pause();
      await processor.resume();
      const after = processor.source as unknown as FakeNode;
      expect(after).not.toBe(before);
      expect(before.outputs.size).toBe(0);
      expect(chainOf(context)).toEqual(FULL);
    },
  );

  it("ends on the shared context without closing it", async () => {
    const { processor, context } = onContext(true);
    await processor.init({ track });
    await processor.destroy();
    expect(context.state).toBe("running");
    const rnnoise = context.nodes.find((n) => n.label === "pelk-rnnoise")!;
    expect(rnnoise.posted).toContain("destroy");
  });
});

describe("a chain on the page's shared context", () => {
  // The microphone of a join can still be opening when the room is left and lets go of the
  // shared context; the chain readied then must not leave that context running.
  it("keeps it running after its room let go, and closes it when the chain ends", async () => {
    const fake = fakeMicAudio();
    vi.stubGlobal("AudioContext", function () {
      fake.context.state = "running";
      return fake.context;
    });
    const context = sharedAudioContext();
    const releaseRoom = holdAudioContext(context);
    const processor = new MicProcessor(
      { ...OPTIONS, denoiser: null },
      fake.audio,
      undefined,
      undefined,
      undefined,
      context,
    );
    const captured = { clone: () => ({}) } as MediaStreamTrack;
    await processor.init({ track: captured });
    releaseRoom();
    expect(fake.context.state).toBe("running");

    await processor.destroy();
    await vi.waitFor(() => expect(fake.context.state).toBe("closed"));
  });
});

describe("the source node through a denoiser change", () => {
  it.each([
    {
      name: "a denoiser to build: a new node, the old one connected to nothing",
      from: null,
      to: "rnnoise",
      sameNode: false,
      chain: ["source", "pelk-rnnoise", "voice-gate", "destination"],
    },
    {
      name: "nothing to build: the same node, straight into the gate",
      from: "rnnoise",
      to: null,
      sameNode: true,
      chain: ["source", "voice-gate", "destination"],
    },
  ] as const)("$name", async ({ from, to, sameNode, chain }) => {
    const { processor, context } = setUp({ denoiser: from });
    await processor.init({ track });
    const before = processor.source as unknown as FakeNode;
    await processor.update({ ...OPTIONS, denoiser: to });
    expect(processor.source === (before as unknown)).toBe(sameNode);
    if (!sameNode) expect(before.outputs.size).toBe(0);
    expect(chainOf(context)).toEqual(chain);
  });
});

describe("a denoiser that dies while running", () => {
  it.each([
    ["rnnoise", "pelk-rnnoise", "шумоподавление RNNoise остановилось"],
    ["deepfilter", "deep-filter", "DeepFilterNet3 остановился"],
  ] as const)(
    "(%s) leaves the chain running through the gate and says so",
    async (denoiser, label, text) => {
      const { processor, context, failures, loads } = setUp({ denoiser });
      await processor.init({ track });
      const node = context.nodes.find((n) => n.label === label)!;
      (node as unknown as { onprocessorerror: () => void }).onprocessorerror();
      expect(chainOf(context)).toEqual(["source", "voice-gate", "destination"]);
      expect(failures.map((e) => (e as Error).message)).toEqual([text]);
      expect(loads.at(-1)).toBeNull();
      expect(processor.denoiserKind).toBeNull();
      // The next options update tries the denoiser again.
      await processor.update({ ...OPTIONS, denoiser });
      expect(chainOf(context)).toEqual([
        "source",
        label,
        "voice-gate",
        "destination",
      ]);
    },
  );

  it("a node already replaced changes nothing when it dies late", async () => {
    const { processor, context, failures } = setUp();
    await processor.init({ track });
    const old = context.nodes.find((n) => n.label === "pelk-rnnoise")!;
    await processor.update({ ...OPTIONS, denoiser: "deepfilter" });
    (old as unknown as { onprocessorerror: () => void }).onprocessorerror();
    expect(failures).toEqual([]);
    expect(chainOf(context)).toEqual([
      "source",
      "deep-filter",
      "voice-gate",
      "destination",
    ]);
  });
});
