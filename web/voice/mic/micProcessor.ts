import type { MicProcessorOptions } from "../settings/roomOptions";
import type { Denoiser } from "../settings/roomOptions";
import type { SpeechProfile } from "../settings/audioSettings";
import {
  MIC_PROCESSOR_NAME,
  type MicLevelReport,
  type MicProcessorHandle,
} from "../engine/micProcessorSeam";
import type { DenoiserLoad } from "../engine/voiceState";
import type { GateReport, GateSettings } from "../worklets/voiceGate";
import { AutoThreshold, GATE_RULE } from "./autoThreshold";
import { closeAfterEndings, endWorkletNode } from "./endWorklet";
import type { MicAudio } from "./micAudio";
import { holdAudioContext } from "./sharedAudioContext";

export const GATE_TIMING = { holdMs: 300, shortRunMs: 40, shortHoldMs: 60 };

export const SPEECH_PROFILES: Record<
  SpeechProfile,
  { open: number; frames: number; keepMs: number; delayFrames: number }
> = {
  precise: { open: 0.5, frames: 2, keepMs: 300, delayFrames: 2 },
  fast: { open: 0.5, frames: 2, keepMs: 400, delayFrames: 1 },
};

export function speechGateFields(profile: SpeechProfile) {
  const p = SPEECH_PROFILES[profile];
  return {
    speechOpen: p.open,
    speechFrames: p.frames,
    speechKeepMs: p.keepMs,
    speechDelayFrames: p.delayFrames,
  };
}

const GATE_LOAD_FAILED_TEXT = "не удалось загрузить шлюз микрофона";
const DENOISER_DIED_TEXT: Record<Denoiser, string> = {
  rnnoise: "шумоподавление RNNoise остановилось",
  deepfilter: "DeepFilterNet3 остановился",
};
const SPEECH_START_WARNING = "шлюз: распознавание речи не запустилось";
const SPEECH_LOAD_WARNING =
  "шлюз: не удалось загрузить RNNoise для распознавания речи";
/** Thresholds closer than this to the last one sent are not worth a message. */
const RESEND_DB = 0.5;

/** Each RNNoise node's link to the gate gets an id never used before in the page. */
let speechLinks = 0;

/**
 * The chain between the captured and the sent microphone track:
 * source → [RNNoise | DeepFilterNet] → voice gate → destination, on a 48 kHz context of its
 * own, or on a context it is given and shares with others (in a call every processor runs on
 * the page's shared context).
 */
export class MicProcessor implements MicProcessorHandle {
  readonly name = MIC_PROCESSOR_NAME;
  processedTrack?: MediaStreamTrack;
  context: AudioContext | null = null;
  source: MediaStreamAudioSourceNode | null = null;
  denoiserNode: AudioNode | null = null;
  denoiserKind: Denoiser | null = null;
  gate: AudioWorkletNode | null = null;
  destination: MediaStreamAudioDestinationNode | null = null;
  /** The captured track the source node reads. */
  private track: MediaStreamTrack | null = null;
  rnnoiseModuleLoaded = false;
  auto = new AutoThreshold();
  sentThresholdDb: number | null = null;
  speechModuleSent = false;
  /** The running RNNoise node's id, through which the gate takes its speech probabilities. */
  private speechLink: string | null = null;
  /** Paused on a shared context: the source is cut off, so the denoiser has nothing to do. */
  private paused = false;
  /** Lets go of the page's shared context, which the chain keeps while it runs on it. */
  private releaseContext: () => void = () => {};

  /**
   * `onDenoiserFailed` hears a denoiser that could not start while the chain was being built
   * for a track (`init`, `restart`), or that died while running: the chain then runs without
   * it, gate included, because a failure thrown there would leave the media client sending
   * the raw microphone, and a dead worklet would leave it silent.
   */
  constructor(
    private options: MicProcessorOptions,
    private readonly audio: MicAudio,
    private readonly onLevel?: (report: MicLevelReport) => void,
    private readonly onDenoiserLoad?: (load: DenoiserLoad | null) => void,
    private readonly onDenoiserFailed?: (error: unknown) => void,
    private sharedContext: AudioContext | null = null,
  ) {}

  get currentOptions() {
    return this.options;
  }

  async init({ track }: { track: MediaStreamTrack }) {
    const context = this.sharedContext ?? this.audio.createContext();
    this.context = context;
    // The chain keeps the shared context as its room does: a chain readied for a join that
    // was left meanwhile runs on a context made for it alone, which must close when it ends.
    if (this.sharedContext) this.releaseContext = holdAudioContext(context);
    // The browser's own words for a module that did not load are English and say nothing more.
    await context.audioWorklet
      .addModule(this.audio.gateModuleUrl)
      .catch(() => Promise.reject(new Error(GATE_LOAD_FAILED_TEXT)));
    const gate = this.audio.workletNode(context, "voice-gate", {
      channelCountMode: "max",
    });
    this.gate = gate;
    gate.port.onmessage = (event: MessageEvent) => {
      const data = event.data as GateReport | { speechError: string };
      if ("speechError" in data)
        console.warn(SPEECH_START_WARNING, data.speechError);
      else this.onReport(data);
    };
    this.destination = context.createMediaStreamDestination();
    gate.connect(this.destination);
    this.processedTrack = this.destination.stream.getAudioTracks()[0];
    this.track = track;
    await this.rewireForTrack();
    // A shared context is its room's to start; a resume waiting for the user's first
    // gesture must not hold the chain up.
    if (!this.sharedContext) await context.resume();
    else if (context.state === "suspended")
      void context.resume().catch(() => {});
  }

  async restart({ track }: { track: MediaStreamTrack }) {
    if (!this.context) return this.init({ track });
    this.dropSource();
    this.track = track;
    // Another device has another noise floor.
    this.auto = new AutoThreshold();
    this.sentThresholdDb = null;
    await this.rewireForTrack();
  }

  /** A denoiser that failed earlier is tried again with every update that still wants it. */
  async update(options: MicProcessorOptions) {
    this.options = options;
    try {
      if (options.denoiser !== this.denoiserKind && this.context)
        await this.rewire();
    } finally {
      this.sendGateOptions();
    }
  }

  /**
   * Stops the work while nothing is to be sent. A context of its own is suspended; a shared
   * one carries every remote voice and must keep running, so the source is cut off instead
   * and the denoiser idles without input.
   */
  async pause() {
    if (this.sharedContext) {
      this.paused = true;
      this.dropSource();
    } else if (this.context?.state === "running") await this.context.suspend();
  }

  /** The microphone goes on through a new source node (see `dropSource`). */
  async resume() {
    if (this.sharedContext) {
      if (!this.paused) return;
      this.paused = false;
      this.connectSource();
    } else if (this.context?.state === "suspended") {
      await this.context.resume();
      this.dropSource();
      this.connectSource();
    }
  }

  /**
   * Everything of the chain goes: its worklets are told to end (the context closes only once
   * they have, see `endWorklet`), its output track stops, and no handler keeps the chain.
   */
  async destroy() {
    this.source?.disconnect();
    this.dropDenoiser();
    if (this.gate) void endWorkletNode(this.gate, { stop: true });
    this.destination?.disconnect();
    this.processedTrack?.stop();
    const context = this.context;
    const ownContext = !this.sharedContext;
    // An ended chain may stay referenced (by its track, the engine's last processor) and
    // must not keep the context it ran on.
    this.context = null;
    this.sharedContext = null;
    this.source = null;
    this.track = null;
    this.gate = null;
    this.destination = null;
    const release = this.releaseContext;
    this.releaseContext = () => {};
    release();
    if (context && ownContext) await closeAfterEndings(context);
  }

  /** The source into the first stage, unless paused; a dropped source is made anew. */
  private connectSource() {
    const { context, track, gate } = this;
    if (!context || !track || !gate || this.paused) return;
    this.source ??= context.createMediaStreamSource(new MediaStream([track]));
    // Into the first stage only, whichever rewiring got here first.
    this.source.disconnect();
    this.source.connect(this.denoiserNode ?? gate);
  }

  /**
   * Lets the source node go. The browser queues the captured audio for the node until the
   * context reads it, and a node nobody reads keeps its queue full: connected again, it
   * would hold every later sample back by the whole queue (about 0.1 s) for as long as it
   * lives. A source cut off while the track goes on is therefore replaced, never reconnected.
   */
  private dropSource() {
    this.source?.disconnect();
    this.source = null;
  }

  private async rewireForTrack() {
    try {
      await this.rewire();
    } catch (error) {
      this.onDenoiserFailed?.(error);
    } finally {
      this.sendGateOptions();
    }
  }

  private onReport(report: GateReport) {
    let threshold = report.thresholdDb;
    if (this.options.autoThreshold) {
      threshold = this.auto.update(report.meanDb);
      if (
        this.sentThresholdDb === null ||
        Math.abs(threshold - this.sentThresholdDb) >= RESEND_DB
      ) {
        this.post({ thresholdDb: threshold });
        this.sentThresholdDb = threshold;
      }
    }
    this.onLevel?.({
      levelDb: report.levelDb,
      meanDb: report.meanDb,
      open: report.open,
      thresholdDb: threshold,
    });
  }

  private post(settings: GateSettings) {
    this.gate?.port.postMessage(settings);
  }

  private sendGateOptions() {
    const o = this.options;
    let thresholdDb = o.thresholdDb;
    if (o.autoThreshold) {
      thresholdDb = this.sentThresholdDb ?? GATE_RULE.maxDb;
      this.sentThresholdDb = thresholdDb;
    }
    this.post({
      enabled: o.gateEnabled,
      thresholdDb,
      ...GATE_TIMING,
      speechOnly: o.speechOnly,
      ...speechGateFields(o.speechProfile),
      speechLink: this.speechLink,
    });
    // With RNNoise in front the gate takes its probabilities; its own detector is needed
    // only without that stage.
    const ownDetector = o.gateEnabled && o.speechOnly && !this.speechLink;
    if (ownDetector && !this.speechModuleSent) {
      this.speechModuleSent = true;
      this.audio.rnnoise.module().then(
        (speechModule) => this.post({ speechModule }),
        (error: unknown) => {
          this.speechModuleSent = false;
          console.warn(SPEECH_LOAD_WARNING, error);
        },
      );
    }
  }

  private dropDenoiser() {
    const node = this.denoiserNode;
    // A worklet keeps running, and keeps its WebAssembly heap, until told otherwise;
    // a load report still on its way must not outlive the null below.
    if (node) void endWorkletNode(node, "destroy");
    const hadOne = this.denoiserKind !== null || node !== null;
    this.denoiserNode = null;
    this.denoiserKind = null;
    this.speechLink = null;
    if (hadOne) this.onDenoiserLoad?.(null);
  }

  private async rewire() {
    const { context, track, gate } = this;
    if (!context || !track || !gate) return;
    const wanted = this.options.denoiser;
    this.source?.disconnect();
    if (wanted !== this.denoiserKind) this.dropDenoiser();
    try {
      if (wanted && !this.denoiserNode) {
        // Building takes a while, during which nothing reads the source.
        this.dropSource();
        this.denoiserNode = await this.buildDenoiser(context, wanted);
      }
    } catch (error) {
      this.denoiserKind = null;
      this.connectSource();
      throw error;
    }
    this.denoiserKind = wanted;
    const node = this.denoiserNode;
    if (node && wanted) {
      node.connect(gate);
      (node as AudioWorkletNode).onprocessorerror = () =>
        this.denoiserDied(node, wanted);
    }
    this.connectSource();
  }

  /** A worklet that threw stays silent for good: the chain goes on without it. */
  private denoiserDied(node: AudioNode, kind: Denoiser) {
    if (node !== this.denoiserNode) return;
    this.source?.disconnect();
    this.dropDenoiser();
    this.connectSource();
    this.onDenoiserFailed?.(new Error(DENOISER_DIED_TEXT[kind]));
  }

  private async buildDenoiser(
    context: AudioContext,
    kind: Denoiser,
  ): Promise<AudioNode> {
    if (kind === "deepfilter")
      return this.audio.createDeepFilterNode(context, (load) =>
        this.onDenoiserLoad?.(load),
      );
    const rnnoise = this.audio.rnnoise;
    // Compiled once for the page: every denoiser and speech detector shares that code.
    const wasmModule = await rnnoise.module();
    if (!this.rnnoiseModuleLoaded) {
      await context.audioWorklet.addModule(rnnoise.workletUrl);
      this.rnnoiseModuleLoaded = true;
    }
    const speechLink = `rnnoise-${++speechLinks}`;
    const node = this.audio.workletNode(context, rnnoise.processorName, {
      processorOptions: { maxChannels: 1, wasmModule, speechLink },
      channelCount: 1,
      channelCountMode: "explicit",
    });
    this.speechLink = speechLink;
    return node;
  }
}
