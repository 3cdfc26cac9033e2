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
