import { beforeEach, describe, expect, it, vi } from "vitest";
import { FakeRoomHub } from "../room/fakeRoom";
import { VoiceEngineCore } from "./voiceEngineCore";

// Each remote voice and the own microphone as the engine hands them to the leveler and to
// the level monitor.

function setUp() {
  const hub = new FakeRoomHub();
  const pending: ((node: AudioNode | null) => void)[] = [];
  const engine = new VoiceEngineCore(
    {
      createRoom: hub.create,
      listDevices: hub.listDevices,
      playSound: () => {},
      log: () => {},
      createLevelerNode: () =>
        new Promise<AudioNode | null>((done) => pending.push(done)),
    },
    () => {},
  );
  const node = () =>
    ({
      disconnect: vi.fn(),
      port: { postMessage: vi.fn() },
    }) as unknown as AudioNode & {
      disconnect: ReturnType<typeof vi.fn>;
      port: { postMessage: ReturnType<typeof vi.fn> };
    };
  return { hub, engine, pending, node };
}

beforeEach(() => localStorage.clear());

describe("levelers", () => {
  it("installs the node once it comes, and switches it with the setting", async () => {
    const { hub, engine, pending, node } = setUp();
    await engine.connect("wss://a.example/lobby", "t");
    const track = hub.last.subscribe(hub.last.join("vera", "Вера", false));
    expect(track.plugins).toEqual([]);
    const leveler = node();
    pending[0]!(leveler);
    await vi.waitFor(() => expect(track.plugins).toEqual([leveler]));
    await engine.setAudioSettings({ ...engine.facts.settings, leveler: true });
    expect(leveler.port.postMessage).toHaveBeenCalledWith({ enabled: true });
  });

  // A worklet node whose processor is never told to stop runs on for as long as the page.
  it("stops a voice's node when the voice goes", async () => {
    const { hub, engine, pending, node } = setUp();
    await engine.connect("wss://a.example/lobby", "t");
    const track = hub.last.subscribe(hub.last.join("vera", "Вера", false));
    const leveler = node();
    pending[0]!(leveler);
    await vi.waitFor(() => expect(track.plugins).toEqual([leveler]));
    hub.last.leave("vera");
    expect(leveler.disconnect).toHaveBeenCalled();
    expect(leveler.port.postMessage).toHaveBeenCalledWith({ stop: true });
  });

  it("stops a node that comes after its voice has gone, unused", async () => {
    const { hub, engine, pending, node } = setUp();
    await engine.connect("wss://a.example/lobby", "t");
    const track = hub.last.subscribe(hub.last.join("vera", "Вера", false));
    hub.last.leave("vera");
    const late = node();
    pending[0]!(late);
    await vi.waitFor(() => expect(late.disconnect).toHaveBeenCalled());
    expect(late.port.postMessage).toHaveBeenCalledWith({ stop: true });
    expect(track.plugins).toEqual([]);
  });
});

describe("level monitor tracks", () => {
  it("watches the sent microphone and each remote voice while connected", async () => {
    const { hub, engine } = setUp();
    const sync = vi.spyOn(engine.levels, "sync").mockImplementation(() => {});
    await engine.connect("wss://a.example/lobby", "t");
    const remote = hub.last.subscribe(hub.last.join("vera", "Вера", false));
    const processed = { kind: "audio" } as MediaStreamTrack;
    await hub.last.local.mic!.setProcessor({
      name: "ramb-lora-mic",
      update: async () => {},
      processedTrack: processed,
    } as never);
    engine.syncLevels();
    expect(sync).toHaveBeenLastCalledWith(
      new Map([
        ["me", processed],
        ["vera", remote.mediaStreamTrack],
      ]),
    );
    // A muted microphone sends nothing worth measuring.
    await engine.toggleMic();
    engine.syncLevels();
    expect([...sync.mock.lastCall![0].keys()]).toEqual(["vera"]);
    await engine.disconnect();
    engine.syncLevels();
    expect(sync.mock.lastCall![0].size).toBe(0);
  });
});
