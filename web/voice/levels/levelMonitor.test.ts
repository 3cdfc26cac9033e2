import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { stubMediaStream } from "../mic/fakeMicAudio";
import { markFeed, shareStreamSources } from "../mic/sharedStreamSources";
import { LevelMonitor, type SpeakingChange } from "./levelMonitor";

// The analyser of each watched track reads a steady level the test sets per track; the track
// reaches it along the edges the monitor connects.

interface FakeTrack {
  readyState: "live" | "ended";
  db: number;
  clone(): FakeTrack;
}

const voiceTrack = (db: number): FakeTrack => {
  const track: FakeTrack = { readyState: "live", db, clone: () => track };
  return track;
};

interface Node {
  kind: string;
  track?: FakeTrack;
  outputs: Set<Node>;
  connect(next: Node): Node;
  disconnect(next?: Node): void;
}

function fakeAudio() {
  let closed = false;
  const nodes: Node[] = [];
  const node = (kind: string, track?: FakeTrack): Node => {
    const made: Node = {
      kind,
      track,
      outputs: new Set(),
      connect(next) {
        this.outputs.add(next);
        next.track = this.track;
        return next;
      },
      disconnect(next) {
        // As the platform: cutting an edge that is not there throws.
        if (next && !this.outputs.delete(next))
          throw new DOMException("not connected", "InvalidAccessError");
        if (!next) this.outputs.clear();
      },
    };
    nodes.push(made);
    return made;
  };
  const context = {
    get state() {
      return closed ? "closed" : "running";
    },
    destination: node("destination"),
    createGain: () => Object.assign(node("gain"), { gain: { value: 1 } }),
    createBiquadFilter: () =>
      Object.assign(node("highpass"), {
        frequency: { value: 0 },
        Q: { value: 0 },
      }),
    createMediaStreamSource: (stream: { tracks: FakeTrack[] }) =>
      node("source", stream.tracks[0]),
    createAnalyser: () =>
      Object.assign(node("analyser"), {
        fftSize: 0,
        getFloatTimeDomainData(this: Node, into: Float32Array) {
          into.fill(this.track ? Math.pow(10, this.track.db / 20) : 0);
        },
      }),
    resume: async () => {},
    close: async () => void (closed = true),
  };
  // As the call's context: one source a track, which every reader shares.
  shareStreamSources(context as unknown as AudioContext);
  return {
    context,
    made: nodes,
    get closed() {
      return closed;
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
    const voice = voiceTrack(-90);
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
    const fan = voiceTrack(-90);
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
    const voice = voiceTrack(-20);
    watch(monitor, { vera: voice });
    run(60);
    expect(monitor.isSpeaking("vera")).toBe(true);
    voice.readyState = "ended";
    expect(monitor.isSpeaking("vera")).toBeUndefined();
    run(30);
    expect(changes.at(-1)).toMatchObject({ identity: "vera", speaking: false });
  });

  it("follows the tracks it is given, ticks only while watching, and leaves the page's context running when closed", () => {
    const { monitor, run, changes, ticking, audio } = setUp();
    const first = voiceTrack(-20);
    watch(monitor, { gleb: first });
    run(60);
    expect(ticking()).toBe(true);
    // Another device: a new track under the same identity starts from scratch.
    watch(monitor, { gleb: voiceTrack(-90) });
    expect(changes.at(-1)).toMatchObject({ speaking: false });
    run(30);
    expect(monitor.isSpeaking("gleb")).toBe(false);
    watch(monitor, {});
    expect(ticking()).toBe(false);
    expect(monitor.isSpeaking("gleb")).toBeUndefined();
    watch(monitor, { gleb: first });
    run(60);
    expect(monitor.isSpeaking("gleb")).toBe(true);
    monitor.close();
    expect(ticking()).toBe(false);
    expect(audio.closed).toBe(false);
  });

  it("reads each voice off the source the playback shares, through a high-pass into an analyser that leads nowhere, and cuts only its own edge", () => {
    const { monitor, audio } = setUp();
    const voice = voiceTrack(-30);
    // The playback's branch, as the media library takes it from the call's context.
    const context = audio.context as unknown as AudioContext;
    const playback = context.createMediaStreamSource(
      new MediaStream([voice as unknown as MediaStreamTrack]),
    ) as unknown as Node;
    watch(monitor, { anna: voice });
    const kinds = (nodes: Iterable<Node>) => [...nodes].map((n) => n.kind);
    const sources = audio.made.filter((n) => n.kind === "source");
    expect(sources).toHaveLength(1);
    const [source] = sources;
    expect(kinds(source.outputs)).toEqual(["gain", "highpass"]);
    const highpass = [...source.outputs].find((n) => n.kind === "highpass")!;
    expect(kinds(highpass.outputs)).toEqual(["analyser"]);
    const [analyser] = highpass.outputs;
    expect(analyser.outputs.size).toBe(0);
    expect(audio.made.filter((n) => n.kind === "gain")).toEqual([playback]);

    watch(monitor, {});
    expect([...source.outputs]).toEqual([playback]);
    expect(highpass.outputs.size).toBe(0);
  });

  it("reads the own microphone off the node that sends it, and goes on when the chain that owns that node cut it first", () => {
    const { monitor, audio, run, changes } = setUp();
    const sent = voiceTrack(-20);
    const context = audio.context as unknown as AudioContext;
    const gate = Object.assign(audio.context.createGain(), {
      context,
      track: sent,
    });
    markFeed(sent as unknown as MediaStreamTrack, gate as unknown as AudioNode);
    watch(monitor, { me: sent });
    run(60);
    expect(monitor.isSpeaking("me")).toBe(true);
    expect(audio.made.filter((n) => n.kind === "source")).toHaveLength(0);
    expect([...gate.outputs].map((n) => n.kind)).toEqual(["highpass"]);

    // The chain ends: its gate is cut from everything, then its track ends.
    gate.disconnect();
    sent.readyState = "ended";
    expect(() => run(30)).not.toThrow();
    expect(changes.at(-1)).toMatchObject({ identity: "me", speaking: false });
    expect(() => watch(monitor, {})).not.toThrow();
  });

  it("a track that carries one voice after another is read through the one source of that track", () => {
    const { monitor, audio } = setUp();
    const section = voiceTrack(-90);
    for (const visitor of ["vera", "gleb", "vera"]) {
      watch(monitor, { [visitor]: section });
      watch(monitor, {});
    }
    expect(audio.made.filter((n) => n.kind === "source")).toHaveLength(1);
  });
});
