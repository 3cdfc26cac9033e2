import { act, renderHook } from "@testing-library/react";
import { beforeEach, describe, expect, it } from "vitest";
import { FakeRoomHub, type FakeRemote } from "../room/fakeRoom";
import { useVoiceEngine } from "./useVoiceEngine";

beforeEach(() => localStorage.clear());

/** The page's voice engine on a fake room with Boris in it, counting its renders. */
async function inCall() {
  const hub = new FakeRoomHub();
  hub.present.set("boris", "Борис");
  let renders = 0;
  const view = renderHook(() => {
    renders += 1;
    return useVoiceEngine({
      createRoom: hub.create,
      listDevices: hub.listDevices,
      audioContext: () => null,
      createMicProcessor: null,
      createLevelerNode: null,
      playSound: () => {},
      log: () => {},
    });
  });
  await act(() => view.result.current.connect("wss://a.example/lobby", "t"));
  const room = hub.last;
  const boris = room.people.get("boris")!;
  // The first event after other renders may render once; from here on it is settled.
  act(() => room.emit("changed"));
  return {
    view,
    boris,
    renders: () => renders,
    roomEvent: () => act(() => room.emit("changed")),
  };
}

type Engine = Awaited<ReturnType<typeof inCall>>["view"];

const shown = (view: Engine) =>
  view.result.current.state.participants.find((p) => p.identity === "boris");

describe("renders on the room's own events", () => {
  it("a speaker list, quality or attribute event that changes nothing shown renders nothing", async () => {
    const { view, renders, roomEvent } = await inCall();
    const before = renders();
    const state = view.result.current.state;
    roomEvent();
    roomEvent();
    roomEvent();
    expect(renders()).toBe(before);
    expect(view.result.current.state.participants).toEqual(state.participants);
  });

  it.each([
    [
      "mutes",
      (p: FakeRemote): void => {
        p.micEnabled = false;
      },
      { micEnabled: false },
    ],
    [
      "loses link quality",
      (p: FakeRemote): void => {
        p.quality = "poor";
      },
      { quality: "poor" },
    ],
    [
      "deafens",
      (p: FakeRemote): void => {
        p.attributes = { deafened: "1" };
      },
      { deafened: true },
    ],
  ] as const)(
    "someone who %s renders once, and the same event again renders nothing",
    async (_what, change, expected) => {
      const { view, boris, renders, roomEvent } = await inCall();
      const before = renders();
      change(boris);
      roomEvent();
      expect(renders()).toBe(before + 1);
      expect(shown(view)).toMatchObject(expected);
      roomEvent();
      expect(renders()).toBe(before + 1);
    },
  );

  it("someone who starts speaking renders nothing: the speaking feed tells its subscribers", async () => {
    const { view, boris, renders, roomEvent } = await inCall();
    const feed = view.result.current.speaking;
    let told = 0;
    const stop = feed.subscribe(() => (told += 1));
    const before = renders();
    boris.isSpeaking = true;
    roomEvent();
    expect(renders()).toBe(before);
    expect(told).toBe(1);
    expect(feed.speaking("boris")).toBe(true);
    expect(feed.speaking("nobody")).toBe(false);
    stop();
    roomEvent();
    expect(told).toBe(1);
  });

  it("someone who publishes new figures renders nothing: the figures feed tells them, the same object while they hold", async () => {
    const { view, boris, renders, roomEvent } = await inCall();
    const feed = view.result.current.figures;
    let told = 0;
    const stop = feed.subscribe(() => (told += 1));
    const before = renders();
    boris.attributes = { ping_ms: "42", loss_in: "1.5" };
    roomEvent();
    expect(renders()).toBe(before);
    expect(told).toBe(1);
    const figures = feed.of("boris");
    expect(figures).toEqual({ rttMs: 42, inLossPct: 1.5 });
    roomEvent();
    expect(feed.of("boris")).toBe(figures);
    expect(feed.of("nobody")).toEqual({});
    stop();
  });

  it("after a render of another cause the next room event renders again", async () => {
    const { view, renders, roomEvent } = await inCall();
    await act(() => view.result.current.toggleMic());
    const before = renders();
    roomEvent();
    expect(renders()).toBe(before + 1);
  });

  it("a render keeps the levels and the microphone level the meters subscribe to", async () => {
    const { view, boris, renders, roomEvent } = await inCall();
    const { levels, subscribeMicLevel, speaking } = view.result.current;
    const before = renders();
    boris.micEnabled = false;
    roomEvent();
    expect(renders()).toBe(before + 1);
    expect(view.result.current.levels).toBe(levels);
    expect(view.result.current.subscribeMicLevel).toBe(subscribeMicLevel);
    expect(view.result.current.speaking).toBe(speaking);
  });
});
