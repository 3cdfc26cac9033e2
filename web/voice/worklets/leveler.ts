export const TARGET_DB = -22;
export const MAX_BOOST_DB = 12;
export const MAX_CUT_DB = -12;
export const UP_DB_PER_SEC = 3;
export const DOWN_DB_PER_SEC = 12;
export const LEVEL_TAU_SEC = 0.8;
export const SPEECH_FLOOR_DB = -55;
export const SPEECH_ABOVE_NOISE_DB = 9;
export const NOISE_RISE_DB_PER_SEC = 1;
export const SHOUT_OVER_DB = 6;
export const SHOUT_RATIO = 3;
export const SHOUT_ATTACK_SEC = 0.01;
export const SHOUT_RELEASE_SEC = 0.3;
export const PAUSE_HANGOVER_SEC = 0.25;
export const BOOST_ON_SEC = 0.01;
export const BOOST_OFF_SEC = 0.15;
export const LEVEL_OUTLIER_DB = 8;
export const CEILING = Math.pow(10, -3 / 20);
export const LIMIT_RELEASE_SEC = 0.06;
const FADE_SEC = 0.05;

export const toDb = (x: number) => 20 * Math.log10(Math.max(x, 1e-9));
export const fromDb = (d: number) => Math.pow(10, d / 20);
const clamp = (x: number, lo: number, hi: number) =>
  Math.min(hi, Math.max(lo, x));
const smoothing = (blockSec: number, tau: number) =>
  1 - Math.exp(-blockSec / tau);

type Block = ArrayLike<number> & { [index: number]: number };

const NO_CHANNELS: Block[] = [];

/**
 * Listener-side levelling of one remote voice: a slow speech-only gain toward the target,
 * a fast shout cut, and a zero-latency peak limiter at −3 dBFS.
 */
export class Leveler {
  private mix: number;
  private boost = 0;
  private sinceSpeech = 1;
  agcDb = 0;
  levelDb = TARGET_DB;
  noiseDb = -70;
  shoutDb = 0;
  private gain = 1;
  private env = 0;
  private readonly limitRelease: number;
  private stopped = false;

  constructor(
    private readonly sampleRate: number,
    public enabled = true,
  ) {
    this.mix = enabled ? 1 : 0;
    this.limitRelease = Math.exp(-1 / (LIMIT_RELEASE_SEC * sampleRate));
  }

  /** Handles `{ enabled }` and `{ stop: true }`. */
  apply(message: unknown) {
    if (typeof message !== "object" || message === null) return;
    if ((message as { stop?: unknown }).stop === true) this.stopped = true;
    const enabled = (message as { enabled?: unknown }).enabled;
    if (typeof enabled === "boolean") this.enabled = enabled;
  }

  /** The gain the last block ended on. */
  get currentGain() {
    return this.gain;
  }

  /**
   * False once stopped, and only then: the engine keeps running a node whose processor
   * answers true, connected or not, for as long as the page lives.
   */
  process(inputs: Block[][], outputs: Block[][]): boolean {
    if (this.stopped) return false;
    const input = inputs[0];
    if (!input || input.length === 0) return true;
    const frames = input[0]!.length;
    if (frames === 0) return true;
    const blockSec = frames / this.sampleRate;
    let sum = 0;
    for (let c = 0; c < input.length; c++) {
      const channel = input[c]!;
      for (let i = 0; i < frames; i++) sum += channel[i]! * channel[i]!;
    }
    const rmsDb = toDb(Math.sqrt(sum / (frames * input.length)));

    if (rmsDb < this.noiseDb) this.noiseDb = rmsDb;
    else this.noiseDb += NOISE_RISE_DB_PER_SEC * blockSec;
    const speaking =
      rmsDb > SPEECH_FLOOR_DB && rmsDb > this.noiseDb + SPEECH_ABOVE_NOISE_DB;
    if (speaking) this.learn(rmsDb, blockSec);

    this.sinceSpeech = speaking ? 0 : this.sinceSpeech + blockSec;
    const boostOn = this.sinceSpeech < PAUSE_HANGOVER_SEC;
    this.boost +=
      ((boostOn ? 1 : 0) - this.boost) *
      smoothing(blockSec, boostOn ? BOOST_ON_SEC : BOOST_OFF_SEC);
    // A lift fades in pauses so breathing is not pulled up; a cut stays.
    const agc = this.agcDb > 0 ? this.agcDb * this.boost : this.agcDb;

    const over = rmsDb + agc - (TARGET_DB + SHOUT_OVER_DB);
    const wantCut = over > 0 ? over * (1 - 1 / SHOUT_RATIO) : 0;
    const tau = wantCut > this.shoutDb ? SHOUT_ATTACK_SEC : SHOUT_RELEASE_SEC;
    this.shoutDb += (wantCut - this.shoutDb) * smoothing(blockSec, tau);

    const fade = blockSec / FADE_SEC;
    this.mix = clamp(this.mix + (this.enabled ? fade : -fade), 0, 1);
    const target = fromDb((agc - this.shoutDb) * this.mix);
    // A voice that went quiet (muted, or nobody talking) arrives as exact zeros: the output
    // is zeros whatever the gain, and only the limiter's envelope moves on.
    if (sum === 0) this.renderSilence(outputs[0] ?? NO_CHANNELS, frames);
    else this.render(input, outputs[0] ?? NO_CHANNELS, frames, target);
    this.gain = target;
    return true;
  }

  private learn(rmsDb: number, blockSec: number) {
    const k = smoothing(blockSec, LEVEL_TAU_SEC);
    this.levelDb +=
      (Math.min(rmsDb, this.levelDb + LEVEL_OUTLIER_DB) - this.levelDb) * k;
    const want = clamp(TARGET_DB - this.levelDb, MAX_CUT_DB, MAX_BOOST_DB);
    const step =
      (want > this.agcDb ? UP_DB_PER_SEC : DOWN_DB_PER_SEC) * blockSec;
    this.agcDb += clamp(want - this.agcDb, -step, step);
  }

  private renderSilence(output: Block[], frames: number) {
    for (let c = 0; c < output.length; c++) {
      const out = output[c]!;
      for (let i = 0; i < frames; i++) out[i] = 0;
    }
    if (output.length > 0 && this.mix > 0)
      this.env *= Math.pow(this.limitRelease, frames);
  }

  private render(
    input: Block[],
    output: Block[],
    frames: number,
    target: number,
  ) {
    const from = this.gain;
    let env = this.env;
    for (let c = 0; c < output.length; c++) {
      const source = input[c] ?? input[0]!;
      const out = output[c]!;
      env = this.env;
      for (let i = 0; i < frames; i++) {
        const g = from + ((target - from) * (i + 1)) / frames;
        let y = source[i]! * g;
        if (this.mix > 0) {
          const a = Math.abs(y);
          env = a > env ? a : env * this.limitRelease;
          if (env > CEILING) y *= CEILING / env;
        }
        out[i] = y;
      }
    }
    this.env = env;
  }
}
