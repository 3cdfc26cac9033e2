import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { stubMediaStream } from "../mic/fakeMicAudio";
import { LevelMonitor, type SpeakingChange } from "./levelMonitor";

// The analyser of each watched track reads a steady level the test sets per track.

interface FakeTrack {
  readyState: "live" | "ended";
  db: number;
}

function fakeAudio() {
  let closed = false;
  // Each watch makes its source, then its analyser: the analyser reads the source's track.
  let lastTrack: FakeTrack | undefined;
  let sink: { disconnect: () => void } | undefined;
  const node = () => ({
    connect: (next: unknown) => next,
    disconnect: vi.fn(),
  });
  return {
    context: {
      get state() {
        return closed ? "closed" : "running";
      },
      destination: node(),
      createGain: () => {
        const gain = { ...node(), gain: { value: 1 } };
        sink = gain;
        return gain;
      },
      createBiquadFilter: () => ({
        ...node(),
        frequency: { value: 0 },
        Q: { value: 0 },
      }),
      streams: [] as unknown[],
      createMediaStreamSource(stream: { tracks: FakeTrack[] }) {
        this.streams.push(stream);
        lastTrack = stream.tracks[0];
        return node();
      },
      createAnalyser() {
        const track = lastTrack!;
        return {
          ...node(),
          fftSize: 0,
          getFloatTimeDomainData(into: Float32Array) {
            into.fill(Math.pow(10, track.db / 20));
          },
        };
      },
      resume: async () => {},
      close: async () => void (closed = true),
    },
    get closed() {
      return closed;
    },
    get sink() {
      return sink;
    },
  };
}

function setUp() {
  const audio = fakeAudio();
  let now = 0;
  let tick: (() => void) | null = null;
  const rerender = vi.fn();
  const monitor = new LevelMonitor(rerender, {
    context: () => audio.context as unknown as AudioContext,
    now: () => now,
    every: (_ms, fn) => {
      tick = fn;
      return () => void (tick = null);
    },
  });
  const changes: SpeakingChange[] = [];
  monitor.subscribe((change) => changes.push(change));
  const run = (ms: number) => {
    for (let t = 0; t < ms; t += 30) {
      now += 30;
      tick?.();
    }
  };
  return {
    monitor,
    audio,
    changes,
    rerender,
    run,
    ticking: () => tick !== null,
  };
}

const watch = (monitor: LevelMonitor, tracks: Record<string, FakeTrack>) =>
  monitor.sync(
    new Map(Object.entries(tracks) as unknown as [string, MediaStreamTrack][]),
  );

beforeEach(stubMediaStream);
afterEach(() => vi.unstubAllGlobals());

describe("level monitor", () => {
  it("keeps speaking for 300 ms after the last loud tick and levels over 24 dB", () => {
    const { monitor, run, changes, rerender } = setUp();
    const voice: FakeTrack = { readyState: "live", db: -90 };
    watch(monitor, { anna: voice });
    run(600);
    expect(monitor.isSpeaking("anna")).toBe(false);
    voice.db = -64;
    run(30);
    expect(monitor.isSpeaking("anna")).toBe(true);
    // Threshold: 10 dB over the −90 dB floor, no lower than −76.
    expect(monitor.level("anna")).toBeCloseTo(12 / 24);
    expect(rerender).toHaveBeenCalledTimes(1);
    voice.db = -90;
    run(270);
    expect(monitor.isSpeaking("anna")).toBe(true);
    expect(monitor.level("anna")).toBe(0);
    run(30);
    expect(monitor.isSpeaking("anna")).toBe(false);
    expect(changes.map((c) => [c.identity, c.speaking])).toEqual([
      ["anna", true],
      ["anna", false],
    ]);
  });

  it("a steady fan raises the floor until it no longer counts as speech", () => {
    const { monitor, run } = setUp();
    const fan: FakeTrack = { readyState: "live", db: -90 };
    watch(monitor, { boris: fan });
    run(3000);
    fan.db = -40;
    run(60);
    expect(monitor.isSpeaking("boris")).toBe(true);
    run(10_000);
    expect(monitor.isSpeaking("boris")).toBe(false);
  });

  it("an ended track is not speaking at once and has no answer", () => {
    const { monitor, run, changes } = setUp();
    const voice: FakeTrack = { readyState: "live", db: -20 };
    watch(monitor, { vera: voice });
    run(60);
    expect(monitor.isSpeaking("vera")).toBe(true);
    voice.readyState = "ended";
    expect(monitor.isSpeaking("vera")).toBeUndefined();
    run(30);
    expect(changes.at(-1)).toMatchObject({ identity: "vera", speaking: false });
  });

  it("follows the tracks it is given, ticks and holds a sink only while watching, and leaves the page's context running when closed", () => {
    const { monitor, run, changes, ticking, audio } = setUp();
    const first: FakeTrack = { readyState: "live", db: -20 };
    watch(monitor, { gleb: first });
    run(60);
    expect(ticking()).toBe(true);
    // Another device: a new track under the same identity starts from scratch.
    watch(monitor, { gleb: { readyState: "live", db: -90 } });
    expect(changes.at(-1)).toMatchObject({ speaking: false });
    run(30);
    expect(monitor.isSpeaking("gleb")).toBe(false);
    const sink = audio.sink;
    watch(monitor, {});
    expect(ticking()).toBe(false);
    expect(monitor.isSpeaking("gleb")).toBeUndefined();
    // With nothing watched the sink (and the call's context it was made on) is let go; the
    // next voice gets a sink of its own.
    expect(sink?.disconnect).toHaveBeenCalled();
    watch(monitor, { gleb: first });
    expect(audio.sink).not.toBe(sink);
    monitor.close();
    expect(audio.sink?.disconnect).toHaveBeenCalled();
    expect(audio.closed).toBe(false);
  });

  it("a track that carries one voice after another is watched through one stream", () => {
    const { monitor, audio } = setUp();
    const section: FakeTrack = { readyState: "live", db: -90 };
    for (const visitor of ["vera", "gleb", "vera"]) {
      watch(monitor, { [visitor]: section });
      watch(monitor, {});
    }
    expect(audio.context.streams).toHaveLength(3);
    expect(new Set(audio.context.streams).size).toBe(1);
  });
});
