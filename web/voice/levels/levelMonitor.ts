import { DETECT_HIGHPASS_HZ, DETECT_HIGHPASS_Q_DB } from "../worklets/highpass";
import { SpeakingDetector } from "./speakingDetector";
import { sharedAudioContext } from "../mic/sharedAudioContext";

export const LEVEL_WINDOW_SAMPLES = 1024;
const TICK_MS = 30;
const LEVEL_SPAN_DB = 24;

export interface SpeakingChange {
  identity: string;
  speaking: boolean;
  /** High-resolution time, ms. */
  at: number;
}

export interface LevelMonitorEnvironment {
  /** The context the voices play on; the room it serves keeps it while it is watched. */
  context(): AudioContext;
  now(): number;
  every(ms: number, tick: () => void): () => void;
}

const browserEnvironment: LevelMonitorEnvironment = {
  context: sharedAudioContext,
  now: () => performance.now(),
  every: (ms, tick) => {
    const timer = setInterval(tick, ms);
    return () => clearInterval(timer);
  },
};

// A track keeps every stream it belongs to for as long as it lives, and a received track may
// carry one voice after another (the media server hands a retired section to the next voice):
// a stream made at every watch would stay, fed, for the rest of the call. One stream a track.
const streams = new WeakMap<MediaStreamTrack, MediaStream>();

function streamOf(track: MediaStreamTrack): MediaStream {
  let stream = streams.get(track);
  if (!stream) {
    stream = new MediaStream([track]);
    streams.set(track, stream);
  }
  return stream;
}

interface Watched {
  track: MediaStreamTrack;
  nodes: AudioNode[];
  analyser: AnalyserNode;
  detector: SpeakingDetector;
  level: number;
}

/**
 * Who is speaking and how loud, measured here every 30 ms for each live voice track of the
 * main room: quicker and more local than the media server's active-speaker list.
 */
export class LevelMonitor {
  private context: AudioContext | null = null;
  private sink: GainNode | null = null;
  private readonly watched = new Map<string, Watched>();
  private readonly samples = new Float32Array(LEVEL_WINDOW_SAMPLES);
  private readonly listeners = new Set<(change: SpeakingChange) => void>();
  private readonly levelListeners = new Set<() => void>();
  private stopTimer: (() => void) | null = null;

  constructor(
    /** Told after a tick in which anybody's speaking state changed. */
    private readonly onSpeakingChanged: () => void,
    private readonly env: LevelMonitorEnvironment = browserEnvironment,
  ) {}

  sync(tracks: ReadonlyMap<string, MediaStreamTrack>) {
    for (const [identity, entry] of [...this.watched])
      if (tracks.get(identity) !== entry.track) this.unwatch(identity);
    for (const [identity, track] of tracks)
      if (!this.watched.has(identity)) this.watch(identity, track);
    if (this.watched.size > 0 && !this.stopTimer)
      this.stopTimer = this.env.every(TICK_MS, () => this.tick());
    else if (this.watched.size === 0) this.letGoOfContext();
  }

  isSpeaking(identity: string): boolean | undefined {
    return this.answering(identity)?.detector.speaking;
  }

  level(identity: string): number | undefined {
    return this.answering(identity)?.level;
  }

  subscribe(listener: (change: SpeakingChange) => void): () => void {
    this.listeners.add(listener);
    return () => {
      this.listeners.delete(listener);
    };
  }

  subscribeLevels(listener: () => void): () => void {
    this.levelListeners.add(listener);
    return () => {
      this.levelListeners.delete(listener);
    };
  }

  /** The context is the page's and outlives the monitor: only what was made here is let go. */
  close() {
    for (const identity of [...this.watched.keys()]) this.unwatch(identity);
    this.letGoOfContext();
  }

  /** Nothing watched: a call that ended must not stay reachable through the sink made on it. */
  private letGoOfContext() {
    this.stopTicking();
    this.sink?.disconnect();
    this.context = null;
    this.sink = null;
  }

  private answering(identity: string) {
    const entry = this.watched.get(identity);
    if (this.context?.state !== "running") return undefined;
    return entry?.track.readyState === "live" ? entry : undefined;
  }

  private audio() {
    if (this.context !== this.env.context()) {
      this.sink?.disconnect();
      this.context = this.env.context();
      // A silent sink: analysers only run while something pulls on them.
      this.sink = this.context.createGain();
      this.sink.gain.value = 0;
      this.sink.connect(this.context.destination);
    }
    if (this.context.state === "suspended") void this.context.resume();
    return { context: this.context, sink: this.sink! };
  }

  private watch(identity: string, track: MediaStreamTrack) {
    try {
      const { context, sink } = this.audio();
      const source = context.createMediaStreamSource(streamOf(track));
      const highpass = context.createBiquadFilter();
      highpass.type = "highpass";
      highpass.frequency.value = DETECT_HIGHPASS_HZ;
      highpass.Q.value = DETECT_HIGHPASS_Q_DB;
      const analyser = context.createAnalyser();
      analyser.fftSize = LEVEL_WINDOW_SAMPLES;
      source.connect(highpass).connect(analyser).connect(sink);
      this.watched.set(identity, {
        track,
        nodes: [source, highpass, analyser],
        analyser,
        detector: new SpeakingDetector(),
        level: 0,
      });
    } catch {
      // A track the page cannot measure keeps the server's speaking flag.
    }
  }

  private unwatch(identity: string) {
    const entry = this.watched.get(identity);
    if (!entry) return;
    this.watched.delete(identity);
    for (const node of entry.nodes) node.disconnect();
    if (entry.detector.speaking) this.emit(identity, false);
  }

  private stopTicking() {
    this.stopTimer?.();
    this.stopTimer = null;
  }

  private emit(identity: string, speaking: boolean) {
    const change = { identity, speaking, at: this.env.now() };
    for (const listener of [...this.listeners]) listener(change);
  }

  private tick() {
    const now = this.env.now();
    let changed = false;
    for (const [identity, entry] of [...this.watched]) {
      if (entry.track.readyState !== "live") {
        // An ended track is not speaking from this moment on.
        changed ||= entry.detector.speaking;
        this.unwatch(identity);
        continue;
      }
      entry.analyser.getFloatTimeDomainData(this.samples);
      let sum = 0;
      for (const s of this.samples) sum += s * s;
      const levelDb = 10 * Math.log10(sum / this.samples.length + 1e-12);
      const { detector } = entry;
      if (detector.feed(levelDb, now)) {
        changed = true;
        this.emit(identity, detector.speaking);
      }
      entry.level = detector.speaking
        ? Math.min(
            1,
            Math.max(0, (levelDb - detector.thresholdDb) / LEVEL_SPAN_DB),
          )
        : 0;
    }
    if (changed) this.onSpeakingChanged();
    for (const listener of [...this.levelListeners]) listener();
  }
}
