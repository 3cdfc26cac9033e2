// The DeepFilterNet 3 frame adapter: 480-sample model frames under 128-sample render blocks.

/** What the worklet uses of DeepFilterNet's glue; any build offering these serves. */
export interface DeepFilterGlue {
  initSync(module: unknown): unknown;
  df_create(model: Uint8Array, attenLimDb: number): number;
  df_get_frame_length(state: number): number;
  df_process_frame(state: number, frame: Float32Array): Float32Array;
}

export interface DeepFilterOptions {
  module: unknown;
  model: Uint8Array;
  attenLimDb?: number;
}

export type DeepFilterMessage =
  | { type: "ready"; frame: number }
  | { type: "error"; message: string }
  | { type: "load"; load: number; underruns: number };

export const RING = 480 * 8;
const REPORT_AUDIO_MS = 1000;

export class DeepFilter {
  private state = 0;
  private frame = 0;
  private input = new Float32Array(0);
  private filled = 0;
  private readonly ring = new Float32Array(RING);
  private read = 0;
  private write = 0;
  private available = 0;
  private busyMs = 0;
  private audioMs = 0;
  private underruns = 0;
  private failed = false;

  constructor(
    private readonly glue: DeepFilterGlue,
    options: DeepFilterOptions,
    private readonly sampleRate: number,
    private readonly post: (message: DeepFilterMessage) => void,
    private readonly now: () => number,
  ) {
    try {
      glue.initSync(options.module);
      this.state = glue.df_create(options.model, options.attenLimDb ?? 100);
      this.frame = glue.df_get_frame_length(this.state);
      this.input = new Float32Array(this.frame);
    } catch (error) {
      this.failed = true;
      post({
        type: "error",
        message: error instanceof Error ? error.message : String(error),
      });
      return;
    }
    // One frame of silence ahead of the reader: the reserve that absorbs a slow frame.
    this.available = this.frame;
    this.write = this.frame;
    post({ type: "ready", frame: this.frame });
  }

  process(
    inputs: ArrayLike<number>[][],
    outputs: ({ [index: number]: number; length: number } | undefined)[][],
  ): boolean {
    const out = outputs[0]?.[0];
    if (!out) return true;
    if (this.failed) {
      for (let i = 0; i < out.length; i++) out[i] = 0;
      return true;
    }
    const source = inputs[0]?.[0];
    for (let i = 0; i < out.length; i++) {
      this.input[this.filled++] = source ? source[i]! : 0;
      if (this.filled === this.frame) this.runFrame();
    }
    for (let i = 0; i < out.length; i++) {
      if (this.available > 0) {
        out[i] = this.ring[this.read]!;
        this.read = (this.read + 1) % RING;
        this.available--;
      } else {
        out[i] = 0;
        this.underruns++;
      }
    }
    if (this.audioMs >= REPORT_AUDIO_MS) {
      this.post({
        type: "load",
        load: this.busyMs / this.audioMs,
        underruns: this.underruns,
      });
      this.busyMs = 0;
      this.audioMs = 0;
      this.underruns = 0;
    }
    return true;
  }

  private runFrame() {
    this.filled = 0;
    const started = this.now();
    const result = this.glue.df_process_frame(this.state, this.input);
    this.busyMs += this.now() - started;
    this.audioMs += (this.frame / this.sampleRate) * 1000;
    for (let i = 0; i < result.length; i++) {
      this.ring[this.write] = result[i]!;
      this.write = (this.write + 1) % RING;
    }
    this.available += result.length;
  }
}
