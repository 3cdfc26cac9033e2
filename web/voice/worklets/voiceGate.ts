import {
  DETECT_HIGHPASS_HZ,
  DETECT_HIGHPASS_Q_DB,
  highpassCoefficients,
} from "./highpass";

export const DETECT_BLOCKS = 4;
export const SPEECH_FRAME = 480;
export const SPEECH_SCALE = 32767;
export const SPEECH_OPEN = 0.5;
export const SPEECH_FRAMES = 2;
export const SPEECH_KEEP_MS = 300;
export const SPEECH_DELAY_FRAMES = 2;
export const RUN_GAP_MS = 30;
export const ATTACK_SEC = 0.002;
export const RELEASE_SEC = 0.02;
export const REPORT_SEC = 0.05;

/** Page → gate; each field is applied only when it has the right type. */
export interface GateSettings {
  enabled?: boolean;
  thresholdDb?: number;
  holdMs?: number;
  shortRunMs?: number;
  shortHoldMs?: number;
  speechOnly?: boolean;
  speechOpen?: number;
  speechFrames?: number;
  speechKeepMs?: number;
  speechDelayFrames?: number;
  speechModule?: unknown;
  /**
   * The id of the RNNoise denoiser in front of this gate, whose speech probabilities then
   * replace the gate's own detector; null when there is none.
   */
  speechLink?: string | null;
  /** The page let the gate go: its processor ends with its next block. */
  stop?: true;
}

/** Gate → page, about every 50 ms. */
export interface GateReport {
  levelDb: number;
  meanDb: number;
  open: boolean;
  thresholdDb: number;
}

export type GateMessage = GateReport | { speechError: string };

/** Speech probability of 480-sample frames, fed one render block at a time. */
export interface SpeechProbe {
  /**
   * The block's first `length` samples (mono, at SPEECH_SCALE), in order: the probability
   * of the last frame they completed, else null.
   */
  block(samples: Float32Array, length: number): number | null;
}

export type SpeechProbeFactory = (module: unknown) => SpeechProbe;
/** The probabilities of the denoiser with this id, delivered as the own detector would. */
export type LinkedProbeFactory = (id: string) => SpeechProbe;

type Block = ArrayLike<number> & { [index: number]: number };

const NO_CHANNELS: Block[] = [];

const dbOfPower = (power: number) => 10 * Math.log10(power + 1e-12);
/** Below this the filter's memory adds nothing a level could show (power floor 1e-12). */
const AT_REST = 1e-9;
const isNumber = (value: unknown): value is number =>
  typeof value === "number" && Number.isFinite(value);

function isSilent(input: Block[], len: number) {
  for (let c = 0; c < input.length; c++) {
    const channel = input[c]!;
    for (let i = 0; i < len; i++) if (channel[i] !== 0) return false;
  }
  return true;
}

/**
 * Outputs exact zeros below the threshold, so that the encoder's discontinuous transmission
 * sends nothing; opens at once on a loud block and fades out after the hold. Decisions use a
 * 150 Hz high-passed level, so hum and rumble never open it; the output is the raw input.
 */
export class VoiceGate {
  enabled = false;
  thresholdDb = -50;
  private holdFrames: number;
  private shortRunFrames = 0;
  private shortHoldFrames = 0;
  private readonly runGapFrames: number;
  private runStart = 0;
  private lastLoud = -Infinity;
  private frame = 0;
  private openUntil = 0;
  private gain = 1;
  private peakDb = -120;
  private sumPower = 0;
  private sumBlocks = 0;
  private nextReport = 0;
  private readonly hp;
  private x1 = 0;
  private x2 = 0;
  private y1 = 0;
  private y2 = 0;
  private readonly blockPowers = new Float64Array(DETECT_BLOCKS);
  private blockPos = 0;
  private speechOnly = false;
  private speechOpen = SPEECH_OPEN;
  private speechRecent = new Float64Array(SPEECH_FRAMES);
  private speechPos = 0;
  private speechKeepFrames: number;
  /** Built from the first RNNoise module that arrives, and kept. */
  private ownDetector: SpeechProbe | null = null;
  /** The denoiser's probabilities; while set, the own detector rests. */
  private linked: SpeechProbe | null = null;
  private lastSpeech = -Infinity;
  private delayLength = SPEECH_DELAY_FRAMES * SPEECH_FRAME;
  private delayed = false;
  private rings: Float32Array[] = [];
  private delayPos = 0;
  /** The block's mono samples at SPEECH_SCALE, for the detector; grown, never shrunk. */
  private speechSamples = new Float32Array(128);
  /** Exact zeros in a row at the input, counted up to the delay's length. */
  private zeroRun = 0;
  private readonly attackStep: number;
  private readonly releaseStep: number;
  private stopped = false;

  constructor(
    private readonly sampleRate: number,
    private readonly post: (message: GateMessage) => void,
    private readonly makeProbe: SpeechProbeFactory,
    private readonly linkProbe?: LinkedProbeFactory,
  ) {
    this.holdFrames = this.toFrames(300);
    this.runGapFrames = this.toFrames(RUN_GAP_MS);
    this.speechKeepFrames = this.toFrames(SPEECH_KEEP_MS);
    this.hp = highpassCoefficients(
      DETECT_HIGHPASS_HZ,
      sampleRate,
      DETECT_HIGHPASS_Q_DB,
    );
    this.attackStep = 1 / (ATTACK_SEC * sampleRate);
    this.releaseStep = 1 / (RELEASE_SEC * sampleRate);
  }

  private toFrames(ms: number) {
    return Math.round((ms / 1000) * this.sampleRate);
  }

  apply(message: unknown) {
    if (typeof message !== "object" || message === null) return;
    const s = message as Record<string, unknown>;
    if (s.stop === true) this.stopped = true;
    if (typeof s.enabled === "boolean") this.enabled = s.enabled;
    if (isNumber(s.thresholdDb)) this.thresholdDb = s.thresholdDb;
    if (isNumber(s.holdMs)) this.holdFrames = this.toFrames(s.holdMs);
    if (isNumber(s.shortRunMs))
      this.shortRunFrames = this.toFrames(s.shortRunMs);
    if (isNumber(s.shortHoldMs))
      this.shortHoldFrames = this.toFrames(s.shortHoldMs);
    if (typeof s.speechOnly === "boolean") this.speechOnly = s.speechOnly;
    if (isNumber(s.speechOpen)) this.speechOpen = s.speechOpen;
    if (isNumber(s.speechFrames) && s.speechFrames >= 1) {
      this.speechRecent = new Float64Array(Math.round(s.speechFrames));
      this.speechPos = 0;
    }
    if (isNumber(s.speechKeepMs))
      this.speechKeepFrames = this.toFrames(s.speechKeepMs);
    if (isNumber(s.speechDelayFrames) && s.speechDelayFrames >= 1) {
      const length = Math.round(s.speechDelayFrames) * SPEECH_FRAME;
      if (length !== this.delayLength) {
        this.delayLength = length;
        // Made here rather than on the audio thread's next block.
        this.rings = this.rings.map(() => new Float32Array(length));
        this.delayPos = 0;
      }
    }
    if (typeof s.speechModule === "object" && s.speechModule !== null)
      this.buildDetector(s.speechModule);
    if (s.speechLink === null) this.linked = null;
    else if (typeof s.speechLink === "string" && this.linkProbe)
      this.linked = this.linkProbe(s.speechLink);
  }

  private buildDetector(module: object) {
    // The first module that works stays; later ones are the same file sent again.
    if (this.ownDetector) return;
    try {
      this.ownDetector = this.makeProbe(module);
    } catch (error) {
      this.post({
        speechError: error instanceof Error ? error.message : String(error),
      });
    }
  }

  /** False once stopped, and only then (see the leveler). */
  process(inputs: Block[][], outputs: Block[][]): boolean {
    if (this.stopped) return false;
    const input = inputs[0] ?? NO_CHANNELS;
    const output = outputs[0] ?? NO_CHANNELS;
    const n = output[0]?.length ?? 128;
    const detector =
      this.enabled && this.speechOnly
        ? (this.linked ?? this.ownDetector)
        : null;
    const len = input[0]?.length ?? 0;
    const { b0, b1, b2, a1, a2 } = this.hp;
    // The filter's memory in locals: this loop runs for every sample on the audio thread.
    let { x1, x2, y1, y2 } = this;
    let sum = 0;
    const channels = input.length;
    if (this.speechSamples.length < len)
      this.speechSamples = new Float32Array(len);
    const speechSamples = this.speechSamples;
    // A muted or silent microphone sends exact zeros: with the filter at rest they change
    // no level, so only the detector needs to hear them.
    const silent = isSilent(input, len);
    // The delay holds nothing but zeros once as many have gone in as it is long.
    const delayClear = this.zeroRun >= this.delayLength;
    this.zeroRun = silent ? Math.min(this.zeroRun + len, this.delayLength) : 0;
    const atRest =
      silent &&
      Math.abs(y1) < AT_REST &&
      Math.abs(y2) < AT_REST &&
      x1 === 0 &&
      x2 === 0;
    if (atRest) {
      y1 = 0;
      y2 = 0;
      if (detector) speechSamples.fill(0, 0, len);
    }
    const filtered = atRest ? 0 : len;
    for (let i = 0; i < filtered; i++) {
      let v = input[0]![i]!;
      if (channels > 1) {
        for (let c = 1; c < channels; c++) v += input[c]![i]!;
        v /= channels;
      }
      const y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
      x2 = x1;
      x1 = v;
      y2 = y1;
      y1 = y;
      sum += y * y;
      speechSamples[i] = v * SPEECH_SCALE;
    }
    const speech =
      detector && len > 0 ? detector.block(speechSamples, len) : null;
    this.x1 = x1;
    this.x2 = x2;
    this.y1 = y1;
    this.y2 = y2;
    const power = len > 0 ? sum / len : 0;
    this.blockPowers[this.blockPos] = power;
    this.blockPos = (this.blockPos + 1) % DETECT_BLOCKS;
    let ringSum = 0;
    for (let b = 0; b < DETECT_BLOCKS; b++) ringSum += this.blockPowers[b]!;
    const levelDb = dbOfPower(ringSum / DETECT_BLOCKS);
    this.sumPower += power;
    this.sumBlocks += 1;
    this.frame += n;
    const frame = this.frame;

    const loud = levelDb > this.thresholdDb;
    if (loud) {
      if (frame - this.lastLoud > this.runGapFrames) this.runStart = frame - n;
      this.lastLoud = frame;
    }
    // A click or knock shorter than the short run holds the gate only briefly.
    const short =
      this.shortRunFrames > 0 && frame - this.runStart < this.shortRunFrames;
    const hold = short ? this.shortHoldFrames : this.holdFrames;
    if (detector) {
      if (speech !== null) this.noteSpeech(speech, frame);
      if (loud && frame - this.lastSpeech <= this.speechKeepFrames)
        this.openUntil = Math.max(this.openUntil, frame + hold);
    } else if (loud) this.openUntil = Math.max(this.openUntil, frame + hold);

    if ((detector !== null) !== this.delayed) {
      this.delayed = detector !== null;
      for (let c = 0; c < this.rings.length; c++) this.rings[c]!.fill(0);
      this.delayPos = 0;
    }
    const target = !this.enabled || frame < this.openUntil ? 1 : 0;
    // Zeros in, and nothing but zeros left in the delay: only the gain moves on.
    if (silent && (!this.delayed || delayClear))
      this.renderSilence(output, n, target);
    else this.render(input, output, n, target);

    this.peakDb = Math.max(this.peakDb, levelDb);
    if (frame >= this.nextReport) this.report(target === 1);
    return true;
  }

  private noteSpeech(probability: number, frame: number) {
    this.speechRecent[this.speechPos] = probability;
    this.speechPos = (this.speechPos + 1) % this.speechRecent.length;
    const recent = this.speechRecent;
    let total = 0;
    for (let i = 0; i < recent.length; i++) total += recent[i]!;
    if (total / recent.length >= this.speechOpen) this.lastSpeech = frame;
  }

  private ring(channel: number) {
    let ring = this.rings[channel];
    if (!ring) {
      ring = new Float32Array(this.delayLength);
      this.rings[channel] = ring;
    }
    return ring;
  }

  private render(input: Block[], output: Block[], n: number, target: number) {
    // Per sample on the audio thread: fields read once, no call, no modulo.
    const { attackStep, releaseStep, delayLength } = this;
    // At its target the gain stays put for the whole block.
    const steady = this.gain === target;
    let g = this.gain;
    let pos = this.delayPos;
    for (let c = 0; c < output.length; c++) {
      const out = output[c]!;
      const source =
        input.length > 0 ? input[Math.min(c, input.length - 1)] : undefined;
      const ring = this.delayed ? this.ring(c) : null;
      g = this.gain;
      pos = this.delayPos;
      const length = source ? Math.min(n, source.length) : 0;
      for (let i = 0; i < n; i++) {
        if (!steady) {
          const step = target - g;
          g +=
            step > 0
              ? Math.min(step, attackStep)
              : Math.max(step, -releaseStep);
        }
        let s = i < length ? source![i]! : 0;
        if (ring) {
          const delayedSample = ring[pos]!;
          ring[pos] = s;
          if (++pos === delayLength) pos = 0;
          s = delayedSample;
        }
        out[i] = s * g;
      }
    }
    if (output.length > 0) {
      this.gain = g;
      this.delayPos = pos;
    }
  }

  private renderSilence(output: Block[], n: number, target: number) {
    for (let c = 0; c < output.length; c++) {
      const out = output[c]!;
      for (let i = 0; i < n; i++) out[i] = 0;
    }
    if (output.length === 0) return;
    // Per sample the gain steps toward the target by at most the attack or the release.
    const g = this.gain;
    this.gain =
      target > g
        ? Math.min(target, g + n * this.attackStep)
        : Math.max(target, g - n * this.releaseStep);
    if (this.delayed) this.delayPos = (this.delayPos + n) % this.delayLength;
  }

  private report(open: boolean) {
    this.post({
      levelDb: this.peakDb,
      meanDb: dbOfPower(this.sumPower / this.sumBlocks),
      open,
      thresholdDb: this.thresholdDb,
    });
    this.peakDb = -120;
    this.sumPower = 0;
    this.sumBlocks = 0;
    this.nextReport = this.frame + REPORT_SEC * this.sampleRate;
  }
}
