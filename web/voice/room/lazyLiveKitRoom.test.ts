import { describe, expect, it, vi } from "vitest";
import { FakeRoomHub, type FakeRoom } from "./fakeRoom";
import { PendingRoom, VOICE_LOAD_FAILED_TEXT } from "./lazyLiveKitRoom";
import type { VoiceRoomOptions } from "./voiceRoom";

const options: VoiceRoomOptions = {
  capture: {
    echoCancellation: true,
    noiseSuppression: true,
    autoGainControl: true,
  },
  publish: {
    audioPreset: { maxBitrate: 32_000 },
    dtx: true,
    red: true,
    forceStereo: false,
  },
  audioContext: null,
  reconnectPolicy: () => "stop",
};

/** A pending room whose library arrives when the test says so. */
function pendingRoom() {
  const hub = new FakeRoomHub();
  let arrive: () => void = () => {};
  const arrived = new Promise<void>((resolve) => (arrive = resolve));
  const load = vi.fn(async () => {
    await arrived;
    return {
      createLiveKitRoom: hub.create,
      listLiveKitDevices: hub.listDevices,
    } as unknown as typeof import("./livekitRoom");
  });
  const room = new PendingRoom(options, load);
  const real = () => hub.last as FakeRoom;
  return { room, load, arrive, real, hub };
}

describe("a room made before the media library arrived", () => {
  it("fetches the library only when it is used, and once", async () => {
    const { room, load, arrive } = pendingRoom();
    expect(load).not.toHaveBeenCalled();
    expect(room.state).toBe("disconnected");
    expect(room.remotes()).toEqual([]);
    const connecting = room.connect("wss://a/room", "token");
    void room.startAudio();
    expect(room.state).toBe("connecting");
    arrive();
    await connecting;
    expect(load).toHaveBeenCalledTimes(1);
    expect(room.state).toBe("connected");
  });

  it("hands the real room the handlers and the defaults it was given before", async () => {
    const { room, arrive, real } = pendingRoom();
    const states: string[] = [];
    room.on("connectionStateChanged", (state) => states.push(state));
    const capture = { ...options.capture!, noiseSuppression: false };
    const publish = {
      ...options.publish!,
      audioPreset: { maxBitrate: 64_000 },
    };
    room.setCaptureDefaults(capture);
    room.mergePublishDefaults(publish);
    const connecting = room.connect("wss://a/room", "token");
    arrive();
    await connecting;
    expect(states).toEqual(["connecting", "connected"]);
    expect(real().capture).toEqual(capture);
    expect(real().publish).toEqual(publish);
    expect(room.local).toBe(real().local);
  });

  it("does not connect when it was left while the library was on its way", async () => {
    const { room, arrive, real } = pendingRoom();
    const connecting = room.connect("wss://a/room", "token");
    await room.disconnect();
    arrive();
    await expect(connecting).rejects.toThrow();
    expect(real().state).toBe("disconnected");
    expect(room.state).toBe("disconnected");
  });

  it("says in Russian that voice could not be loaded when the download fails", async () => {
    vi.resetModules();
    vi.doMock("./livekitRoom", () => {
      throw new TypeError("Failed to fetch dynamically imported module");
    });
    const lazy = await import("./lazyLiveKitRoom");
    const room = lazy.createLazyLiveKitRoom(options);
    await expect(room.connect("wss://a/room", "token")).rejects.toThrow(
      VOICE_LOAD_FAILED_TEXT,
    );
    await expect(
      lazy.listLazyLiveKitDevices("audioinput", false),
    ).rejects.toThrow(VOICE_LOAD_FAILED_TEXT);
    vi.doUnmock("./livekitRoom");
  });
});
