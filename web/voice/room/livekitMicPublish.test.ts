import {
  LocalAudioTrack,
  LocalParticipant,
  Track,
  type LocalTrackPublication,
} from "livekit-client";
import { afterEach, describe, expect, it, vi } from "vitest";
import { createLiveKitRoom } from "./livekitRoom";

// The first switch-on of the microphone through the media library: what the library is asked
// to do, in which order, when the engine readies the new track before it is sent.

const room = () =>
  createLiveKitRoom({ audioContext: null, reconnectPolicy: () => "stop" })
    .local;

/** The library's participant calls, recorded; the track comes out of `createTracks`. */
function libraryCalls() {
  const calls: string[] = [];
  const track = Object.create(LocalAudioTrack.prototype) as LocalAudioTrack;
  track.stop = vi.fn(() => void calls.push("stop"));
  let published: LocalTrackPublication | undefined;
  vi.spyOn(LocalParticipant.prototype, "createTracks").mockImplementation(
    async () => {
      calls.push("create");
      return [track];
    },
  );
  vi.spyOn(LocalParticipant.prototype, "publishTrack").mockImplementation(
    async () => {
      calls.push("publish");
      published = { track } as unknown as LocalTrackPublication;
      return published;
    },
  );
  vi.spyOn(
    LocalParticipant.prototype,
    "getTrackPublication",
  ).mockImplementation((source) =>
    source === Track.Source.Microphone ? published : undefined,
  );
  vi.spyOn(
    LocalParticipant.prototype,
    "setMicrophoneEnabled",
  ).mockImplementation(async (on) => {
    calls.push(on ? "unmute" : "mute");
    return published;
  });
  return { calls, track };
}

afterEach(() => vi.restoreAllMocks());

describe("a new microphone track readied before it is sent", () => {
  it("is published only after its preparation, and switched by the library from then on", async () => {
    const { calls } = libraryCalls();
    const local = room();
    await local.setMicEnabled(true, async () => void calls.push("prepare"));
    await local.setMicEnabled(false, async () => void calls.push("prepare"));
    expect(calls).toEqual(["create", "prepare", "publish", "mute"]);
  });

  it("is stopped and never published when its preparation fails", async () => {
    const { calls } = libraryCalls();
    const held = new Error("held");
    await expect(
      room().setMicEnabled(true, async () => {
        throw held;
      }),
    ).rejects.toBe(held);
    expect(calls).toEqual(["create", "stop"]);
  });

  it("a switch-off while it is being readied mutes it once published", async () => {
    const { calls } = libraryCalls();
    const local = room();
    let ready = () => {};
    const on = local.setMicEnabled(
      true,
      () => new Promise<void>((resolve) => (ready = resolve)),
    );
    const off = local.setMicEnabled(false);
    await vi.waitFor(() => expect(calls).toEqual(["create"]));
    ready();
    await Promise.all([on, off]);
    expect(calls).toEqual(["create", "publish", "mute"]);
  });
});
