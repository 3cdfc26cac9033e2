import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { chainOf, fakeMicAudio, stubMediaStream } from "../mic/fakeMicAudio";
import { MicProcessor } from "../mic/micProcessor";
import { FakeRoomHub } from "../room/fakeRoom";
import {
  DEFAULT_AUDIO_SETTINGS,
  noiseLevelOf,
  withNoiseLevel,
  type NoiseLevel,
} from "../settings/audioSettings";
import type { InputMode } from "../settings/roomOptions";
import { VoiceEngineCore } from "./voiceEngineCore";

// A denoiser that cannot start while the media client sets the processor up, through the
// engine, the fake room (which starts processors as the media client does) and the real
// processor on a stand-in audio graph.

const MISSING = {
  rnnoise: "не удалось загрузить RNNoise: 404",
  deepFilter: "не удалось загрузить df_bg.wasm: 404",
};
const shown = (level: NoiseLevel) =>
  "Обработка микрофона не включилась: " +
  (level === "max" ? MISSING.deepFilter : MISSING.rnnoise);

function setUp(level: NoiseLevel, mode: InputMode) {
  localStorage.setItem("ramb-lora:input-mode", mode);
  localStorage.setItem(
    "ramb-lora:audio",
    JSON.stringify(withNoiseLevel(DEFAULT_AUDIO_SETTINGS, level)),
  );
  const fake = fakeMicAudio();
  if (level === "max")
    fake.createDeepFilterNode.mockRejectedValueOnce(
      new Error(MISSING.deepFilter),
    );
  else
    vi.spyOn(fake.audio.rnnoise, "module").mockRejectedValueOnce(
      new Error(MISSING.rnnoise),
    );
  const hub = new FakeRoomHub();
  hub.capture = async () =>
    ({ kind: "audio", stop() {} }) as unknown as MediaStreamTrack;
  const log: string[] = [];
  const engine = new VoiceEngineCore(
    {
      createRoom: hub.create,
      listDevices: hub.listDevices,
      playSound: () => {},
      log: (kind) => log.push(kind),
      createMicProcessor: (options, onLevel, onLoad, onFailed) =>
        new MicProcessor(options, fake.audio, onLevel, onLoad, onFailed),
    },
    () => {},
  );
  const gateSettings = () =>
    fake.context.nodes.find((n) => n.label === "voice-gate")!.posted.at(-1);
  return { ...fake, hub, engine, log, gateSettings };
}

beforeEach(() => {
  localStorage.clear();
  stubMediaStream();
});
afterEach(() => vi.unstubAllGlobals());

describe("a denoiser that cannot start when the microphone is published", () => {
  it.each([
    {
      name: "RNNoise in voice activation",
      level: "enhanced",
      mode: "vad",
      chain: ["source", "voice-gate", "destination"],
      gated: true,
      levelAfter: "enhanced",
    },
    {
      name: "RNNoise with an open microphone",
      level: "enhanced",
      mode: "voice",
      chain: ["source", "voice-gate", "destination"],
      gated: false,
      levelAfter: "enhanced",
    },
    {
      // Falls back to RNNoise, which starts.
      name: "DeepFilterNet in voice activation",
      level: "max",
      mode: "vad",
      chain: ["source", "pelk-rnnoise", "voice-gate", "destination"],
      gated: true,
      levelAfter: "enhanced",
    },
  ] as const)(
    "$name: the chain runs without it, the gate as chosen, and the user is told",
    async ({ level, mode, chain, gated, levelAfter }) => {
      const { hub, engine, context, log, gateSettings } = setUp(level, mode);
      await engine.connect("wss://a.example/lobby", "t");
      // What is sent is the processor's output, never the raw microphone.
      await vi.waitFor(() =>
        expect(hub.last.local.mic?.processor()).toBeInstanceOf(MicProcessor),
      );
      await vi.waitFor(() => expect(chainOf(context)).toEqual(chain));
      expect(gateSettings()).toMatchObject({ enabled: gated });
      expect(engine.state().error).toBe(shown(level));
      expect(log).toContain("voice.processing.error");
      expect(noiseLevelOf(engine.state().audioSettings)).toBe(levelAfter);
    },
  );

  it("RNNoise is tried again with the next settings change, in the same chain, and the text goes", async () => {
    const { hub, engine, context } = setUp("enhanced", "vad");
    await engine.connect("wss://a.example/lobby", "t");
    await vi.waitFor(() =>
      expect(engine.state().error).toBe(shown("enhanced")),
    );
    const processor = hub.last.local.mic?.processor();
    await engine.setAudioSettings({
      ...engine.state().audioSettings,
      vadThresholdDb: -40,
    });
    expect(chainOf(context)).toEqual([
      "source",
      "pelk-rnnoise",
      "voice-gate",
      "destination",
    ]);
    expect(hub.last.local.mic?.processor()).toBe(processor);
    // Running as chosen now, the failure text is taken back.
    expect(engine.state().error).toBeNull();
  });
});

describe("a microphone processor that cannot start at all", () => {
  const GATE_MISSING = "Unable to load a worklet's module.";
  const shownWhole =
    "Обработка микрофона не включилась: не удалось загрузить шлюз микрофона";

  /** Joins with the gate's module failing to load; `times` failures, or every time. */
  async function joinFailing(
    level: NoiseLevel,
    mode: InputMode,
    times: number | "always",
  ) {
    const set = setUp(level, mode);
    const addModule = vi.spyOn(set.context.audioWorklet, "addModule");
    if (times === "always")
      addModule.mockRejectedValue(new Error(GATE_MISSING));
    else
      for (let i = 0; i < times; i++)
        addModule.mockRejectedValueOnce(new Error(GATE_MISSING));
    const joining = set.engine.connect("wss://a.example/lobby", "t");
    // What the track carries at the moment it goes out.
    const atPublish: unknown[] = [];
    set.hub.last.on("localMicPublished", () =>
      atPublish.push(set.hub.last.local.mic?.processor()),
    );
    await joining;
    return { ...set, atPublish };
  }

  it.each([
    {
      name: "with voice activation the microphone stays muted and unsent",
      mode: "vad",
      press: async (engine: VoiceEngineCore) => engine.toggleMic(),
      sent: false,
    },
    {
      name: "with push-to-talk a pressed key sends it as captured (no gate is wanted)",
      mode: "ptt",
      press: async (engine: VoiceEngineCore) => engine.setMicByKey(true),
      sent: true,
    },
    {
      name: "with an open microphone it goes out as captured (no gate is wanted)",
      mode: "voice",
      press: async () => {},
      sent: true,
    },
  ] as const)("$name, and the user is told", async ({ mode, press, sent }) => {
    const { hub, engine, log } = await joinFailing("enhanced", mode, "always");
    await press(engine);
    const state = engine.state();
    expect(state.connectionState).toBe("connected");
    expect(state.error).toBe(shownWhole);
    expect(log).toContain("voice.processing.error");
    expect(hub.last.local.micEnabled).toBe(sent);
    expect(state.micEnabled).toBe(sent);
    if (sent) expect(hub.last.local.mic?.processor()).toBeUndefined();
    else expect(hub.last.local.mic).toBeUndefined();
  });

  it("a press on the microphone tries again: still failing it stays muted, then opens gated and the text goes", async () => {
    const { hub, engine, atPublish, gateSettings } = await joinFailing(
      "standard",
      "vad",
      2,
    );
    await engine.toggleMic();
    expect(hub.last.local.mic).toBeUndefined();
    expect(engine.facts.mutedByUser).toBe(false);
    await engine.toggleMic();
    expect(hub.last.local.micEnabled).toBe(true);
    expect(engine.state().micEnabled).toBe(true);
    expect(engine.state().error).toBeNull();
    // The gate was in place before anything of the track was sent.
    expect(atPublish).toHaveLength(1);
    expect(atPublish[0]).toBeInstanceOf(MicProcessor);
    expect((atPublish[0] as MicProcessor).gate).not.toBeNull();
    expect(gateSettings()).toMatchObject({ enabled: true });
  });

  it("an open microphone switched to voice activation is muted when its gate cannot start", async () => {
    const { hub, engine, context } = setUp("standard", "voice");
    await engine.connect("wss://a.example/lobby", "t");
    expect(hub.last.local.micEnabled).toBe(true);
    expect(hub.last.local.mic?.processor()).toBeUndefined();
    vi.spyOn(context.audioWorklet, "addModule").mockRejectedValue(
      new Error(GATE_MISSING),
    );
    await engine.setInputMode("vad");
    expect(hub.last.local.micEnabled).toBe(false);
    expect(engine.state().error).toBe(shownWhole);
    // A settings change tries again and, failing, leaves it muted.
    await engine.setAudioSettings({
      ...engine.state().audioSettings,
      vadThresholdDb: -40,
    });
    expect(hub.last.local.micEnabled).toBe(false);
  });
});
