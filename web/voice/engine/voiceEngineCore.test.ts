import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ApiError } from "../../core/api/apiError";
import { FakeRoomHub, type FakeRoom } from "../room/fakeRoom";
import {
  DEFAULT_AUDIO_SETTINGS,
  withNoiseLevel,
  type NoiseLevel,
} from "../settings/audioSettings";
import type { InputMode, MicProcessorOptions } from "../settings/roomOptions";
import type { SoundCue } from "../sounds/soundCues";
import type { VoiceRoom } from "../room/voiceRoom";
import { VoiceEngineCore, type VoiceEngineDeps } from "./voiceEngineCore";
import { UNREACHABLE_ONLY_YOU_TEXT } from "./voiceTexts";

const URL_A = "wss://a.example/lobby";
const URL_B = "wss://b.example/lobby";

function setUp(mode: InputMode = "voice", deps: Partial<VoiceEngineDeps> = {}) {
  localStorage.setItem("ramb-lora:input-mode", mode);
  const hub = new FakeRoomHub();
  const cues: SoundCue[] = [];
  const log: [string, Record<string, unknown>][] = [];
  const engine = new VoiceEngineCore(
    {
      createRoom: hub.create,
      listDevices: hub.listDevices,
      playSound: (cue) => cues.push(cue),
      log: (kind, data) => log.push([kind, data]),
      probe: async (address) => !hub.down.has(address),
      ...deps,
    },
    () => {},
  );
  return { hub, engine, cues, log, state: () => engine.state() };
}

beforeEach(() => localStorage.clear());

describe("joining", () => {
  it.each([
    ["voice", true],
    ["vad", true],
    ["ptt", false],
  ] as const)(
    "in %s mode the microphone is published: %s",
    async (mode, published) => {
      const { hub, engine, cues, state } = setUp(mode);
      await engine.connect(URL_A, "t");
      expect(state().connectionState).toBe("connected");
      expect(hub.last.local.mic !== undefined).toBe(published);
      expect(state().micEnabled).toBe(published);
      expect(state().participants.map((p) => p.identity)).toEqual(["me"]);
      expect(cues).toEqual(["selfJoin"]);
    },
  );

  it("stays deafened in the next room: microphone off, attribute written", async () => {
    const { hub, engine, state } = setUp();
    await engine.connect(URL_A, "t");
    await engine.toggleDeafen();
    await engine.disconnect();
    await engine.connect(URL_B, "t");
    expect(hub.last.local.mic).toBeUndefined();
    expect(hub.last.local.attributes.deafened).toBe("1");
    expect(state().deafened).toBe(true);
    expect(state().participants[0]).toMatchObject({
      deafened: true,
      micEnabled: false,
    });
  });

  it("shows a failed first join and keeps no room", async () => {
    const { hub, engine, log, state, cues } = setUp();
    hub.down.add(URL_A);
    await engine.connect(URL_A, "t", { refresh: vi.fn() });
    expect(state().connectionState).toBe("disconnected");
    expect(state().error).toBe("could not establish signal connection");
    expect(
      log.find(([kind]) => kind === "voice.connect.error")?.[1],
    ).toMatchObject({
      url: URL_A,
      relocation: false,
    });
    expect(engine.watchdog).toBeNull();
    expect(cues).toEqual([]);
  });

  it.each([
    {
      name: "refused by the media server (a mute landed first)",
      failure: new ApiError("Сейчас вам нельзя говорить в этом канале", 403),
      error: null,
    },
    {
      name: "denied by the browser",
      failure: Object.assign(new Error("denied"), { name: "NotAllowedError" }),
      error: "Нет доступа к микрофону. Разрешите его в настройках браузера.",
    },
    {
      name: "that does not exist",
      failure: Object.assign(new Error("none"), { name: "NotFoundError" }),
      error: "Микрофон не найден.",
    },
    {
      name: "that the media library fails to send",
      failure: new Error("Не удалось включить микрофон. Попробуйте ещё раз."),
      error: "Не удалось включить микрофон. Попробуйте ещё раз.",
    },
  ])(
    "a microphone $name leaves the user listening in the room, shown off, with its text",
    async ({ failure, error }) => {
      const { hub, engine, state } = setUp("vad");
      const joining = engine.connect(URL_A, "t");
      hub.last.micFailure = failure;
      await joining;
      expect(state().connectionState).toBe("connected");
      expect(state().error).toBe(error);
      expect(state().micEnabled).toBe(false);
      expect(hub.last.local.micEnabled).toBe(false);
    },
  );

  it("a press after a missing microphone tries again and switches it on once it is there", async () => {
    const { hub, engine, state } = setUp();
    const joining = engine.connect(URL_A, "t");
    hub.last.micFailure = Object.assign(new Error("none"), {
      name: "NotFoundError",
    });
    await joining;
    await engine.toggleMic();
    expect(state().micEnabled).toBe(false);
    expect(state().error).toBe("Микрофон не найден.");
    hub.last.micFailure = null;
    await engine.toggleMic();
    expect(state().micEnabled).toBe(true);
    expect(hub.last.local.micEnabled).toBe(true);
  });

  it("cues only people who arrive after us, never whisperers", async () => {
    const { hub, engine, cues, state } = setUp();
    hub.present.set("old", "Старожил");
    await engine.connect(URL_A, "t");
    const room = hub.last;
    room.join("new", "Новичок");
    room.join("whisper:old");
    room.leave("whisper:old");
    room.leave("new");
    expect(cues).toEqual(["selfJoin", "otherJoin", "otherLeave"]);
    expect(state().participants.map((p) => p.name)).toEqual(["Я", "Старожил"]);
  });

  it("gives no leave cue for someone lost while reconnecting", async () => {
    const { hub, engine, cues } = setUp();
    hub.present.set("old", "Старожил");
    await engine.connect(URL_A, "t");
    hub.last.startReconnecting();
    hub.last.leave("old");
    expect(cues).toEqual(["selfJoin"]);
  });
});

describe("the microphone", () => {
  it("cannot be switched on while the server forbids publishing, and returns with the permission", async () => {
    const { hub, engine, state } = setUp();
    await engine.connect(URL_A, "t");
    const room = hub.last;
    room.setCanPublish(false);
    expect(state().serverMuted).toBe(true);
    await engine.toggleMic();
    await engine.toggleMic();
    expect(room.local.micEnabled).toBe(false);
    room.setCanPublish(true);
    await vi.waitFor(() => expect(room.local.micEnabled).toBe(true));
    expect(state().serverMuted).toBe(false);
  });

  it("a mute pressed while joining, before the microphone is published, keeps it off", async () => {
    const { hub, engine, state } = setUp();
    const joining = engine.connect(URL_A, "t");
    await vi.waitFor(() => expect(hub.rooms.length).toBe(1));
    expect(state().micEnabled).toBe(true);
    await engine.toggleMic();
    await joining;
    expect(hub.last.local.micEnabled).toBe(false);
    expect(state().micEnabled).toBe(false);
    await engine.toggleMic();
    expect(hub.last.local.micEnabled).toBe(true);
  });

  it("stays off when the permission returns but the user muted", async () => {
    const { hub, engine } = setUp();
    await engine.connect(URL_A, "t");
    await engine.toggleMic();
    hub.last.setCanPublish(false);
    hub.last.setCanPublish(true);
    await Promise.resolve();
    expect(hub.last.local.micEnabled).toBe(false);
  });

  it("switching on while deafened undeafens", async () => {
    const { hub, engine, cues, state } = setUp();
    await engine.connect(URL_A, "t");
    await engine.toggleDeafen();
    await engine.toggleMic();
    expect(state().deafened).toBe(false);
    expect(hub.last.local.micEnabled).toBe(true);
    expect(hub.last.local.attributes.deafened).toBe("");
    expect(cues).toEqual(["selfJoin", "deafen", "unmute"]);
  });

  it.each([
    ["voice", true],
    ["ptt", false],
  ] as const)(
    "undeafening in %s mode brings the microphone back: %s",
    async (mode, back) => {
      const { hub, engine } = setUp(mode);
      await engine.connect(URL_A, "t");
      if (mode === "ptt") await hub.last.local.setMicEnabled(true);
      await engine.toggleDeafen();
      expect(hub.last.local.micEnabled).toBe(false);
      await engine.toggleDeafen();
      expect(hub.last.local.micEnabled).toBe(back);
    },
  );

  it("silences everyone while deafened and restores stored volumes after", async () => {
    const { hub, engine } = setUp();
    await engine.connect(URL_A, "t");
    const friend = hub.last.join("u2");
    const whisperer = hub.last.join("whisper:u2");
    engine.setParticipantVolume("u2", 1.5);
    expect([friend.volume, whisperer.volume]).toEqual([1.5, 1.5]);
    await engine.toggleDeafen();
    expect([friend.volume, whisperer.volume]).toEqual([0, 0]);
    await engine.toggleDeafen();
    expect(friend.volume).toBe(1.5);
    expect(JSON.parse(localStorage.getItem("ramb-lora:volumes")!)).toEqual({
      u2: 1.5,
    });
  });

  it("switches the microphone with the input mode", async () => {
    const { hub, engine } = setUp("voice");
    await engine.connect(URL_A, "t");
    await engine.setInputMode("ptt");
    expect(hub.last.local.micEnabled).toBe(false);
    await engine.setInputMode("vad");
    expect(hub.last.local.micEnabled).toBe(true);
    expect(localStorage.getItem("ramb-lora:input-mode")).toBe("vad");
  });

  it("republishes the microphone when the capture changes", async () => {
    const { hub, engine, state } = setUp();
    await engine.connect(URL_A, "t");
    const first = hub.last.local.mic;
    await engine.setAudioSettings({
      ...state().audioSettings,
      echoCancellation: false,
    });
    expect(hub.last.capture?.echoCancellation).toBe(false);
    expect(hub.last.local.mic).not.toBe(first);
    expect(hub.last.local.micEnabled).toBe(true);
  });
});

describe("the end of a room", () => {
  it.each([
    ["client initiated", 1],
    ["removed by the server", 4],
    ["room deleted", 5],
    ["duplicate identity", 2],
  ])(
    "a final reason (%s) plays the cue and starts no failover",
    async (_name, reason) => {
      const refresh = vi.fn();
      const { hub, engine, cues } = setUp();
      await engine.connect(URL_A, "t", { refresh });
      hub.last.drop(reason);
      expect(cues.at(-1)).toBe("disconnected");
      expect(engine.watchdog).toBeNull();
      expect(refresh).not.toHaveBeenCalled();
    },
  );

  it("a dropped connection goes to failover and moves to another server", async () => {
    vi.useFakeTimers();
    try {
      const { hub, engine, cues, state } = setUp();
      const refresh = vi.fn(async () => ({
        url: URL_B,
        token: "t2",
        urls: [],
      }));
      await engine.connect(URL_A, "t", { refresh, urls: [URL_A, URL_B] });
      const first = hub.last;
      first.drop(0);
      expect(state().connectionState).toBe("reconnecting");
      await vi.advanceTimersByTimeAsync(0);
      expect(hub.last).not.toBe(first);
      expect(hub.last.url).toBe(URL_B);
      expect(hub.last.connectOptions).toEqual({
        websocketTimeout: 6000,
        peerConnectionTimeout: 10000,
        maxRetries: 0,
      });
      expect(state().connectionState).toBe("connected");
      // The old room's late events belong to nobody.
      first.join("ghost");
      first.drop(0);
      expect(cues).toEqual(["selfJoin"]);
      expect(engine.watchdog?.recovering).toBe(false);
    } finally {
      vi.useRealTimers();
    }
  });

  it("stays reconnecting, without a room, while the watchdog retries after a failed move", async () => {
    vi.useFakeTimers();
    try {
      const { hub, engine, cues, state } = setUp();
      const refresh = vi.fn(async () => ({
        url: URL_B,
        token: "t2",
        urls: [],
      }));
      await engine.connect(URL_A, "t", { refresh, urls: [URL_A, URL_B] });
      hub.down.add(URL_B);
      hub.last.drop(0);
      await vi.advanceTimersByTimeAsync(0);
      expect(hub.last.url).toBe(URL_B);
      expect(engine.room).toBeNull();
      expect(state()).toMatchObject({
        connectionState: "reconnecting",
        error: null,
      });
      hub.down.delete(URL_B);
      await vi.advanceTimersByTimeAsync(3_000);
      expect(state().connectionState).toBe("connected");
      expect(cues).toEqual(["selfJoin"]);
    } finally {
      vi.useRealTimers();
    }
  });

  it("a server lost while the first join still sends the microphone is recovered, and the microphone's failure says nothing", async () => {
    vi.useFakeTimers();
    try {
      const { hub, engine, state, log } = setUp();
      let failMic = (_error: Error) => {};
      hub.capture = () => new Promise((_, reject) => (failMic = reject));
      const refresh = vi.fn(async () => ({
        url: URL_B,
        token: "t2",
        urls: [],
      }));
      const joining = engine.connect(URL_A, "t", {
        refresh,
        urls: [URL_A, URL_B],
      });
      await vi.advanceTimersByTimeAsync(0);
      const first = hub.last;
      expect(engine.watchdog).not.toBeNull();
      hub.capture = null;
      first.drop(0);
      expect(state().connectionState).toBe("reconnecting");
      failMic(new Error("timed out waiting for engine restart"));
      await joining;
      await vi.advanceTimersByTimeAsync(0);
      expect(hub.last.url).toBe(URL_B);
      expect(state()).toMatchObject({
        connectionState: "connected",
        error: null,
        micEnabled: true,
      });
      expect(log.map(([kind]) => kind)).toContain("voice.mic.abandoned");
      expect(log.map(([kind]) => kind)).not.toContain("voice.connect.error");
    } finally {
      vi.useRealTimers();
    }
  });

  it("a move ends the old room before it makes the next one", async () => {
    vi.useFakeTimers();
    try {
      const made: [VoiceRoom | null, string][] = [];
      const holder: { engine?: VoiceEngineCore; first?: FakeRoom } = {};
      const { hub, engine } = setUp("voice", {
        createRoom: (options) => {
          if (holder.first)
            made.push([holder.engine!.room, holder.first.state]);
          return hub.create(options);
        },
      });
      holder.engine = engine;
      const refresh = vi.fn(async () => ({
        url: URL_B,
        token: "t2",
        urls: [],
      }));
      await engine.connect(URL_A, "t", { refresh, urls: [URL_A, URL_B] });
      holder.first = hub.last;
      hub.last.startReconnecting();
      await vi.advanceTimersByTimeAsync(3_500);
      expect(hub.last.url).toBe(URL_B);
      expect(made).toEqual([[null, "disconnected"]]);
    } finally {
      vi.useRealTimers();
    }
  });

  it("gives up with the cue when no server answers, and shows no room", async () => {
    vi.useFakeTimers();
    try {
      const { hub, engine, cues, state } = setUp();
      const refresh = vi.fn(() => Promise.reject(new Error("offline")));
      await engine.connect(URL_A, "t", { refresh, urls: [URL_A, URL_B] });
      hub.down.add(URL_A);
      hub.down.add(URL_B);
      hub.last.drop(0);
      await vi.advanceTimersByTimeAsync(95_000);
      expect(cues.at(-1)).toBe("disconnected");
      expect(state().connectionState).toBe("disconnected");
      expect(engine.room).toBeNull();
    } finally {
      vi.useRealTimers();
    }
  });

  it.each([
    ["has stopped", (_room: FakeRoom) => {}],
    ["still retries on its own", (room: FakeRoom) => room.startReconnecting()],
  ])(
    "a refused rejoin ends a room that %s before letting go of it",
    async (_name, meanwhile) => {
      const { hub, engine, cues, state } = setUp();
      let refuse = (_error: Error) => {};
      const refresh = vi.fn(
        () => new Promise<never>((_, reject) => (refuse = reject)),
      );
      await engine.connect(URL_A, "t", { refresh });
      const room = hub.last;
      const disconnect = vi.spyOn(room, "disconnect");
      room.drop(0);
      meanwhile(room);
      await vi.waitFor(() => expect(refresh).toHaveBeenCalled());
      refuse(new ApiError("Нет доступа к каналу", 403));
      await vi.waitFor(() => expect(cues.at(-1)).toBe("disconnected"));
      expect(disconnect).toHaveBeenCalledOnce();
      expect(engine.room).toBeNull();
      // Coming back by itself, it belongs to nobody: no state, no cues.
      room.finishReconnecting();
      room.join("ghost");
      expect(state().connectionState).toBe("disconnected");
      expect(cues).toEqual(["selfJoin", "disconnected"]);
    },
  );

  it("shows the only-you notice while the service still names the lost server", async () => {
    vi.useFakeTimers();
    try {
      const { hub, engine, state } = setUp();
      const refresh = vi.fn(async () => ({ url: URL_A, token: "t", urls: [] }));
      await engine.connect(URL_A, "t", { refresh });
      hub.down.add(URL_A);
      hub.last.startReconnecting();
      // The first check comes 2.5 to 3.5 s after the client starts reconnecting.
      await vi.advanceTimersByTimeAsync(3_500);
      expect(state().error).toBe(UNREACHABLE_ONLY_YOU_TEXT);
      hub.last.finishReconnecting();
      expect(state().error).toBeNull();
    } finally {
      vi.useRealTimers();
    }
  });

  it("leaving plays its cue and runs no failover", async () => {
    const refresh = vi.fn();
    const { engine, cues, log, state } = setUp();
    await engine.connect(URL_A, "t", { refresh });
    await engine.disconnect();
    expect(cues).toEqual(["selfJoin", "selfLeave"]);
    expect(state().connectionState).toBe("disconnected");
    expect(log.find(([kind]) => kind === "voice.disconnected")?.[1]).toEqual({
      reason: 1,
      self: true,
      replaced: false,
    });
    expect(refresh).not.toHaveBeenCalled();
  });
});

describe("microphone processing", () => {
  /** An engine whose processors record their options and every update, in order. */
  function processingSetUp(level: NoiseLevel) {
    localStorage.setItem("ramb-lora:input-mode", "vad");
    localStorage.setItem(
      "ramb-lora:audio",
      JSON.stringify(withNoiseLevel(DEFAULT_AUDIO_SETTINGS, level)),
    );
    const hub = new FakeRoomHub();
    const created: MicProcessorOptions[] = [];
    const updates: Pick<
      MicProcessorOptions,
      "denoiser" | "gateEnabled" | "thresholdDb"
    >[] = [];
    let running = 0;
    let overlapped = false;
    const engine = new VoiceEngineCore(
      {
        createRoom: hub.create,
        listDevices: hub.listDevices,
        playSound: () => {},
        log: () => {},
        createMicProcessor: (options) => {
          created.push(options);
          let current = options;
          return {
            name: "ramb-lora-mic",
            get currentOptions() {
              return current;
            },
            update: async (next) => {
              current = next;
              const { denoiser, gateEnabled, thresholdDb } = next;
              overlapped ||= running > 0;
              running++;
              await new Promise((done) => setTimeout(done, 1));
              running--;
              updates.push({ denoiser, gateEnabled, thresholdDb });
            },
          };
        },
      },
      () => {},
    );
    return { hub, engine, created, updates, overlapped: () => overlapped };
  }

  it("plugs a processor in on publish and updates it on a mode change, one step at a time", async () => {
    const { hub, engine, created, updates, overlapped } =
      processingSetUp("enhanced");
    await engine.connect(URL_A, "t");
    await vi.waitFor(() =>
      expect(hub.last.local.mic?.processor()?.name).toBe("ramb-lora-mic"),
    );
    const processor = hub.last.local.mic?.processor();
    expect(created).toMatchObject([{ denoiser: "rnnoise", gateEnabled: true }]);
    await engine.setInputMode("voice");
    // Two changes at once: each step reads the settings when its turn comes.
    await Promise.all([
      engine.setInputMode("vad"),
      engine.setAudioSettings({
        ...engine.state().audioSettings,
        vadThresholdDb: -40,
      }),
    ]);
    // Voice activation readies the gate before the microphone opens, then applies as usual.
    expect(updates).toEqual([
      { denoiser: "rnnoise", gateEnabled: false, thresholdDb: -50 },
      { denoiser: "rnnoise", gateEnabled: true, thresholdDb: -40 },
      { denoiser: "rnnoise", gateEnabled: true, thresholdDb: -40 },
      { denoiser: "rnnoise", gateEnabled: true, thresholdDb: -40 },
    ]);
    expect(overlapped()).toBe(false);
    expect(hub.last.local.mic?.processor()).toBe(processor);
    expect(created).toHaveLength(1);
  });

  it("sends an open microphone without a denoiser as captured, and plugs a processor in again for voice activation", async () => {
    const { hub, engine, created, updates } = processingSetUp("standard");
    await engine.connect(URL_A, "t");
    await vi.waitFor(() => expect(created).toHaveLength(1));
    await engine.setInputMode("voice");
    expect(hub.last.local.mic?.processor()).toBeUndefined();
    await engine.setInputMode("vad");
    expect(hub.last.local.mic?.processor()?.name).toBe("ramb-lora-mic");
    expect(created).toHaveLength(2);
    expect(updates).toEqual([
      { denoiser: null, gateEnabled: true, thresholdDb: -50 },
    ]);
  });
});

afterEach(() => vi.useRealTimers());
