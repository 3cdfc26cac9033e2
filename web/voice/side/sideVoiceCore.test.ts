import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  FakeRoomHub,
  type FakeRemoteAudio,
  type FakeRoom,
} from "../room/fakeRoom";
import type { SideDeps } from "./sideDeps";
import { SideVoiceCore } from "./sideVoiceCore";
import { loadWhisperTarget } from "./whisperTargetStore";

const capture = {
  capture: {
    echoCancellation: true,
    noiseSuppression: true,
    autoGainControl: true,
  },
  publish: {
    audioPreset: { maxBitrate: 32000 },
    dtx: true,
    red: true,
    forceStereo: false,
  },
  processor: null,
  key: "k",
};

const duo = { id: "c-duo", community_id: "k1", name: "На двоих" };
const staff = { id: "c-staff", community_id: "k1", name: "Штаб" };

function setUp(grantRooms: unknown[] = [{ room: "r1", token: "t1" }]) {
  const hub = new FakeRoomHub();
  hub.identity = "whisper:me";
  const state = { connected: false, deafened: false, main: new Set<string>() };
  const toasts: string[] = [];
  const warnings: string[] = [];
  const sounds: string[] = [];
  const levelers: { disconnect: () => void; port: { postMessage: unknown } }[] =
    [];
  const api = {
    voiceToken: vi.fn(async () => ({
      url: "wss://a.example/c-staff",
      token: "t",
      urls: [],
    })),
    whisper: vi.fn(async () => ({ url: "wss://a.example", rooms: grantRooms })),
  };
  const deps: SideDeps = {
    api: api as unknown as SideDeps["api"],
    createRoom: hub.create,
    audioContext: () => null,
    createMicProcessor: null,
    reconnectPolicy: () => "stop",
    capture: () => capture,
    mainConnected: () => state.connected,
    createLevelerNode: async () => {
      const node = { disconnect: vi.fn(), port: { postMessage: vi.fn() } };
      levelers.push(node);
      return node as unknown as AudioNode;
    },
    levelerOn: () => true,
    deafened: () => state.deafened,
    volumeFor: () => 0.8,
    mainWhispers: () => state.main,
    toast: (text) => toasts.push(text),
    playSound: (cue) => sounds.push(cue),
    log: () => {},
    warn: (text) => warnings.push(text),
    changed: () => {},
  };
  const side = new SideVoiceCore(deps, () => document.body);
  side.setCommunity("k1");
  return { hub, side, api, state, toasts, warnings, sounds, levelers };
}

const settle = () => vi.advanceTimersByTimeAsync(0);
const published = (room: FakeRoom) => [...room.local.published.keys()];

beforeEach(() => {
  vi.useFakeTimers();
  localStorage.clear();
});
afterEach(() => vi.useRealTimers());

describe("whisper", () => {
  it("the key without a target shows the hint and publishes nothing", async () => {
    const { hub, side, toasts, api } = setUp();
    side.onSideKey("whisper", true);
    await settle();
    expect(toasts).toEqual([
      "Выберите, кому шептать: меню «Шёпот» внизу, у кнопок микрофона",
    ]);
    expect(api.whisper).not.toHaveBeenCalled();
    expect(hub.rooms).toEqual([]);
    side.onSideKey("whisper", false);
    side.end();
  });

  it("holding the key publishes in every granted room, joined without subscribing; releasing mutes", async () => {
    const { hub, side, api } = setUp([
      { room: "r1", token: "t1" },
      { room: "r2", token: "t2", url: "wss://b.example" },
    ]);
    side.setWhisperTarget({ kind: "channel", id: duo.id, name: duo.name });
    await settle();
    expect(loadWhisperTarget("k1")).toEqual({
      kind: "channel",
      id: duo.id,
      name: duo.name,
    });
    side.onSideKey("whisper", true);
    await settle();
    expect(api.whisper).toHaveBeenLastCalledWith("k1", { channel_id: duo.id });
    expect(hub.rooms.map((r) => [r.url, r.connectOptions])).toEqual([
      ["wss://a.example", { autoSubscribe: false }],
      ["wss://b.example", { autoSubscribe: false }],
    ]);
    const tracks = hub.rooms.flatMap(published);
    expect(tracks.map((t) => t.isMuted)).toEqual([false, false]);
    // Held: the grant is renewed every 2 s without opening the rooms again.
    await vi.advanceTimersByTimeAsync(4000);
    expect(api.whisper).toHaveBeenCalledTimes(4);
    expect(hub.rooms).toHaveLength(2);
    side.onSideKey("whisper", false);
    await settle();
    expect(tracks.map((t) => t.isMuted)).toEqual([true, true]);
    side.end();
  });

  it("listeners restrict who may subscribe; without them everyone may", async () => {
    const { hub, side } = setUp([
      { room: "r1", token: "t1", listeners: ["u2", "u3"] },
      { room: "r2", token: "t2" },
    ]);
    side.setWhisperTarget({ kind: "role", id: "role-1", name: "Участник" });
    side.onSideKey("whisper", true);
    await settle();
    expect(hub.rooms.map((r) => [r.local.allowAll, r.local.allowed])).toEqual([
      [false, ["u2", "u3"]],
      [true, []],
    ]);
    side.end();
  });

  it.each([
    ["no token", { room: "r" }],
    ["a room that is not text", { room: 5, token: "t" }],
    [
      "an address that is no media server's",
      { room: "r", token: "t", url: "http://x" },
    ],
    [
      "listeners that are not identities",
      { room: "r", token: "t", listeners: [1] },
    ],
    [
      "listeners that are not a list",
      { room: "r", token: "t", listeners: "u2" },
    ],
  ])("a granted room with %s is skipped with a warning", async (_, room) => {
    const { hub, side, warnings } = setUp([room]);
    side.setWhisperTarget({ kind: "channel", id: duo.id, name: duo.name });
    side.onSideKey("whisper", true);
    await settle();
    expect(hub.rooms).toEqual([]);
    expect(warnings).toContain("шёпот: комната гранта пропущена");
    side.end();
  });

  it("in voice a target pre-publishes muted tracks; a press only unmutes", async () => {
    const { hub, side, state } = setUp();
    state.connected = true;
    side.setWhisperTarget({ kind: "channel", id: duo.id, name: duo.name });
    side.setMainConnected(true);
    await settle();
    const [track] = published(hub.last);
    expect(track.isMuted).toBe(true);
    side.onSideKey("whisper", true);
    await settle();
    expect(track.isMuted).toBe(false);
    expect(hub.last.sideTracks).toHaveLength(1);
    side.end();
  });

  it("changed capture settings replace a published track, muted as the key is not held", async () => {
    const { hub, side, state } = setUp();
    state.connected = true;
    side.setWhisperTarget({ kind: "channel", id: duo.id, name: duo.name });
    side.setMainConnected(true);
    await settle();
    const [old] = published(hub.last);
    await side.settingsChanged();
    expect(published(hub.last)).toEqual([old]);
    capture.key = "other";
    await side.settingsChanged();
    const [next] = published(hub.last);
    expect(next).not.toBe(old);
    expect(next.isMuted).toBe(true);
    expect((old as unknown as { stopped: boolean }).stopped).toBe(true);
    capture.key = "k";
    side.end();
  });

  it("outside voice the rooms close 180 s after the key is released", async () => {
    const { hub, side } = setUp();
    side.setWhisperTarget({ kind: "channel", id: duo.id, name: duo.name });
    side.onSideKey("whisper", true);
    await settle();
    side.onSideKey("whisper", false);
    await vi.advanceTimersByTimeAsync(179_000);
    expect(hub.last.state).toBe("connected");
    await vi.advanceTimersByTimeAsync(1000);
    expect(hub.last.state).toBe("disconnected");
    expect(side.whisper.slots.size).toBe(0);
    side.end();
  });

  it.each([
    ["not JSON", "{"],
    ["a list", "[]"],
    ["another kind", '{"kind":"team","id":"x","name":"n"}'],
    ["an empty id", '{"kind":"role","id":"","name":"n"}'],
  ])("a stored target that is %s counts as none", (_, raw) => {
    localStorage.setItem("pelk:whisper:k1", raw);
    expect(loadWhisperTarget("k1")).toBeNull();
    const { side } = setUp();
    expect(side.whisper.target).toBeNull();
  });
});

describe("command channel", () => {
  it("listening joins its room beside the main one; the key talks only when connected and allowed", async () => {
    const { hub, side, toasts, sounds } = setUp();
    side.onSideKey("command", true);
    side.onSideKey("command", false);
    expect(toasts).toEqual([
      "Командирский канал не включён: дважды щёлкните по нему, чтобы слушать",
    ]);
    side.listenCommand(staff);
    await settle();
    expect(side.command.state).toBe("connected");
    expect(sounds).toEqual(["otherJoin"]);
    // Prepared muted as soon as the room allows publishing.
    const [track] = published(hub.last);
    expect(track.isMuted).toBe(true);
    side.onSideKey("command", true);
    await settle();
    expect(track.isMuted).toBe(false);
    expect(side.command.speakers()).toEqual(new Set(["whisper:me"]));
    side.onSideKey("command", false);
    await settle();
    expect(track.isMuted).toBe(true);

    hub.last.setCanPublish(false);
    side.onSideKey("command", true);
    expect(toasts.at(-1)).toBe("В командирском канале вы только слушаете");
    await side.command.stop();
    expect(hub.last.state).toBe("disconnected");
    expect(side.command.state).toBe("idle");
    side.end();
  });

  it("a whisperer the main room already plays is silent in the command room and not listed twice", async () => {
    const { hub, side, state } = setUp();
    side.listenCommand(staff);
    await settle();
    const both = hub.last.join("whisper:u2", "Вера");
    const only = hub.last.join("whisper:u3", "Глеб");
    await settle();
    // Their voices go through a leveler, as the setting asks.
    expect(
      both.publications.map((p) => (p.track as FakeRemoteAudio).plugins.length),
    ).toEqual([1]);
    state.main.add("whisper:u2");
    side.command.applyVolumes();
    expect([both.volume, only.volume]).toEqual([0, 0.8]);
    expect(side.whispers().map((w) => w.userId)).toEqual(["u3"]);
    state.deafened = true;
    side.command.applyVolumes();
    expect(only.volume).toBe(0);
    side.end();
  });

  // A worklet node whose processor is never told to stop runs on for as long as the page.
  it("a voice's leveler is stopped when the voice leaves, the others when the channel ends", async () => {
    const { hub, side, levelers } = setUp();
    side.listenCommand(staff);
    await settle();
    hub.last.join("whisper:u2", "Вера");
    hub.last.join("whisper:u3", "Глеб");
    await settle();
    const stopped = () =>
      levelers.map((node) =>
        (node.port.postMessage as ReturnType<typeof vi.fn>).mock.calls.some(
          ([message]) => (message as { stop?: boolean }).stop === true,
        ),
      );
    expect(stopped()).toEqual([false, false]);
    hub.last.leave("whisper:u2");
    expect(stopped()).toEqual([true, false]);
    await side.command.stop();
    expect(stopped()).toEqual([true, true]);
    expect(
      levelers.every(
        (node) => vi.mocked(node.disconnect).mock.calls.length > 0,
      ),
    ).toBe(true);
    side.end();
  });

  it("a token that cannot be had clears the channel and says why", async () => {
    const { side, api, toasts } = setUp();
    api.voiceToken.mockRejectedValueOnce(new Error("Канал заполнен"));
    side.listenCommand(staff);
    await settle();
    expect(side.command.channel).toBeNull();
    expect(toasts).toEqual([
      "Не удалось подключиться к командирскому каналу: Канал заполнен",
    ]);
    side.end();
  });
});
