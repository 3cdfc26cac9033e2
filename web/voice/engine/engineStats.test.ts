import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { FakeRoomHub } from "../room/fakeRoom";
import {
  recentVoiceMetrics,
  resetVoiceMetricsForTests,
} from "../stats/voiceMetrics";
import { VoiceEngineCore } from "./voiceEngineCore";

// The engine's statistics over a fake room: what a sample reads, when it is taken, and what
// the room is told.

/** A statistics report whose candidate pair in use has this round trip. */
const pairReport = (rttMs: number) =>
  new Map([
    [
      "CP1",
      {
        id: "CP1",
        type: "candidate-pair",
        state: "succeeded",
        nominated: true,
        currentRoundTripTime: rttMs / 1000,
      },
    ],
  ]) as unknown as RTCStatsReport;

async function connected() {
  const hub = new FakeRoomHub();
  let renders = 0;
  const engine = new VoiceEngineCore(
    {
      createRoom: hub.create,
      listDevices: hub.listDevices,
      playSound: () => {},
      log: () => {},
    },
    () => (renders += 1),
  );
  await engine.connect("wss://a.example/lobby", "t");
  const room = hub.last;
  return { engine, room, mic: room.local.mic!, renders: () => renders };
}

beforeEach(() => {
  vi.useFakeTimers();
  resetVoiceMetricsForTests();
  localStorage.clear();
});
afterEach(() => vi.useRealTimers());

describe("statistics of the main room", () => {
  it("samples at once and every 2 s while connected, and stops on leaving", async () => {
    const { engine, mic } = await connected();
    mic.report = pairReport(40);
    await vi.advanceTimersByTimeAsync(0);
    await vi.advanceTimersByTimeAsync(6000);
    expect(recentVoiceMetrics()).toHaveLength(4);
    expect(engine.state().ownStats).toEqual({ rttMs: 40 });
    expect(recentVoiceMetrics().at(-1)).toMatchObject({
      state: "connected",
      micOn: true,
      rttMs: 40,
      participants: 1,
    });
    await engine.disconnect();
    await vi.advanceTimersByTimeAsync(10_000);
    expect(recentVoiceMetrics()).toHaveLength(4);
    expect(engine.state().ownStats).toEqual({});
  });

  it("a sample that moves the own figures asks for no render: the figures feed tells them", async () => {
    const { engine, mic, renders } = await connected();
    mic.report = pairReport(40);
    await vi.advanceTimersByTimeAsync(2000);
    const told = vi.fn();
    engine.figures.subscribe(told);
    const before = renders();
    mic.report = pairReport(90);
    await vi.advanceTimersByTimeAsync(2000);
    expect(engine.figures.own()).toEqual({ rttMs: 90 });
    expect(told).toHaveBeenCalled();
    expect(renders()).toBe(before);
    await engine.disconnect();
    expect(engine.figures.own()).toEqual({});
  });

  it("writes its figures to the room at most every 15 s and only when they moved", async () => {
    const { room, mic } = await connected();
    const writes: string[] = [];
    const write = room.local.setAttributes.bind(room.local);
    room.local.setAttributes = async (attributes) => {
      writes.push(attributes.ping_ms);
      await write(attributes);
    };
    mic.report = pairReport(40);
    await vi.advanceTimersByTimeAsync(2000);
    expect(room.local.attributes).toMatchObject({
      ping_ms: "40",
      loss_out: "",
      loss_in: "",
    });
    mic.report = pairReport(90);
    await vi.advanceTimersByTimeAsync(14_000);
    expect(writes).toEqual(["40"]);
    await vi.advanceTimersByTimeAsync(2000);
    expect(writes).toEqual(["40", "90"]);
    mic.report = pairReport(95);
    await vi.advanceTimersByTimeAsync(30_000);
    expect(writes).toEqual(["40", "90"]);
  });

  it("without a track round trip the receiving peer connection's is taken", async () => {
    const { engine, room } = await connected();
    room.peerReports = [pairReport(70), pairReport(30)];
    await vi.advanceTimersByTimeAsync(2000);
    expect(engine.state().ownStats.rttMs).toBe(30);
  });

  it("marks a participant rated poor for 10 s as unstable, and the others not", async () => {
    const { engine, room } = await connected();
    const vera = room.join("vera");
    room.join("boris");
    vera.quality = "poor";
    const unstable = () =>
      engine
        .state()
        .participants.filter((p) => p.unstable)
        .map((p) => p.identity);
    // Sampling runs from the moment the room is up: the next sample, 2 s on, is the first
    // to see her, and she is unstable 10 s after that.
    await vi.advanceTimersByTimeAsync(10_000);
    expect(unstable()).toEqual([]);
    await vi.advanceTimersByTimeAsync(2000);
    expect(unstable()).toEqual(["vera"]);
  });

  it("remote figures below 0 count as not measured", async () => {
    const { engine, room } = await connected();
    const vera = room.join("vera");
    vera.attributes = { ping_ms: "-5", loss_out: "-1", loss_in: "0.5" };
    const view = engine.state().participants.find((p) => p.identity === "vera");
    expect(view?.stats).toEqual({ inLossPct: 0.5 });
  });
});
