import type { Page } from "@playwright/test";

// Hooks on a page's own audio, installed before its scripts (`addInitScript`) or at once.

/**
 * What a page's audio contexts send to the speakers: every context the page makes gets a tap
 * in front of its destination, so a test hears what the call plays, after every gain and
 * plug-in of it, rather than what the audio elements receive.
 */
export function tapContextOutput() {
  const taps: { context: AudioContext; analyser: AnalyserNode }[] = [];
  const Context = window.AudioContext;
  window.AudioContext = class extends Context {
    constructor(options?: AudioContextOptions) {
      super(options);
      const speakers = super.destination;
      const bus = new GainNode(this);
      const analyser = new AnalyserNode(this, { fftSize: 4096 });
      bus.connect(speakers);
      bus.connect(analyser);
      Object.defineProperty(this, "destination", { value: bus });
      taps.push({ context: this, analyser });
    }
  };
  (window as unknown as { contextTaps: typeof taps }).contextTaps = taps;
}

/** The loudest RMS level (dBFS, 100 ms blocks) the page's running contexts play over `ms`. */
export function contextOutputLevel(page: Page, ms: number): Promise<number> {
  return page.evaluate(async (ms) => {
    const taps = (
      window as unknown as {
        contextTaps: { context: AudioContext; analyser: AnalyserNode }[];
      }
    ).contextTaps.filter((tap) => tap.context.state === "running");
    const block = new Float32Array(4096);
    let loudest = -200;
    const end = performance.now() + ms;
    while (performance.now() < end) {
      await new Promise((resolve) => setTimeout(resolve, 100));
      for (const { analyser } of taps) {
        analyser.getFloatTimeDomainData(block);
        let sum = 0;
        for (const sample of block) sum += sample * sample;
        loudest = Math.max(
          loudest,
          10 * Math.log10(sum / block.length + 1e-20),
        );
      }
    }
    return loudest;
  }, ms);
}

/** Notes every audio context and worklet node the page makes, from its first script on. */
export function watchAudio() {
  const seen = window as unknown as {
    audioContexts: AudioContext[];
    worklets: AudioWorkletNode[];
  };
  seen.audioContexts = [];
  seen.worklets = [];
  const Context = window.AudioContext;
  window.AudioContext = class extends Context {
    constructor(options?: AudioContextOptions) {
      super(options);
      seen.audioContexts.push(this);
    }
  };
  const Worklet = window.AudioWorkletNode;
  window.AudioWorkletNode = class extends Worklet {
    constructor(
      context: BaseAudioContext,
      name: string,
      options?: AudioWorkletNodeOptions,
    ) {
      super(context, name, options);
      seen.worklets.push(this);
      this.processorName = name;
    }
    processorName: string;
  };
}

/**
 * Notes every microphone capture the page opens and every clone made of one (of the track or
 * of a stream holding it), each with the
 * number of the opening it came from: a clone reads the device as its capture does, and keeps
 * it open until stopped itself.
 */
export function watchCaptures() {
  const captures: { opening: number; track: MediaStreamTrack }[] = [];
  let openings = 0;
  const devices = navigator.mediaDevices;
  const open = devices.getUserMedia.bind(devices);
  devices.getUserMedia = async (constraints) => {
    const stream = await open(constraints);
    openings += 1;
    for (const track of stream.getAudioTracks())
      captures.push({ opening: openings, track });
    return stream;
  };
  const noteClone = (track: MediaStreamTrack, made: MediaStreamTrack) => {
    const from = captures.find((capture) => capture.track === track);
    if (from) captures.push({ opening: from.opening, track: made });
  };
  const cloneTrack = MediaStreamTrack.prototype.clone;
  MediaStreamTrack.prototype.clone = function (this: MediaStreamTrack) {
    const made = cloneTrack.call(this);
    noteClone(this, made);
    return made;
  };
  // A stream's clone clones its tracks, in the same order.
  const cloneStream = MediaStream.prototype.clone;
  MediaStream.prototype.clone = function (this: MediaStream) {
    const made = cloneStream.call(this);
    const madeTracks = made.getTracks();
    this.getTracks().forEach((track, i) => noteClone(track, madeTracks[i]!));
    return made;
  };
  (window as unknown as { captures: unknown }).captures = {
    openings: () => openings,
    live: () =>
      captures
        .filter((capture) => capture.track.readyState === "live")
        .map((capture) => capture.opening),
  };
}

/** How many times the page opened the microphone, and the opening each live capture came from. */
export function openCaptures(page: Page) {
  return page.evaluate(() => {
    const { captures } = window as unknown as {
      captures: { openings(): number; live(): number[] };
    };
    return { openings: captures.openings(), live: captures.live() };
  });
}
