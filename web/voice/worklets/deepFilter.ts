// The DeepFilterNet 3 frame adapter: 480-sample model frames under 128-sample render blocks.
import { FrameRing } from "./frameRing";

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
  private frames: FrameRing | null = null;
  private busyMs = 0;
  private audioMs = 0;
  private underruns = 0;
  private destroyed = false;

  constructor(
    private readonly glue: DeepFilterGlue,
    options: DeepFilterOptions,
    private readonly sampleRate: number,
    private readonly post: (message: DeepFilterMessage) => void,
    private readonly now: () => number,
  ) {
    let frame: number;
    try {
      glue.initSync(options.module);
      this.state = glue.df_create(options.model, options.attenLimDb ?? 100);
      frame = glue.df_get_frame_length(this.state);
    } catch (error) {
      post({
        type: "error",
        message: error instanceof Error ? error.message : String(error),
      });
      return;
    }
    this.frames = new FrameRing(frame, RING);
    post({ type: "ready", frame });
  }

  process(
    inputs: ArrayLike<number>[][],
    outputs: ({ [index: number]: number; length: number } | undefined)[][],
  ): boolean {
    // Ends the processor: the page has dropped the node.
    if (this.destroyed) return false;
    const out = outputs[0]?.[0];
    if (!out) return true;
    if (!this.frames) {
      // Start-up failed: the page has dropped this node already.
      for (let i = 0; i < out.length; i++) out[i] = 0;
      return true;
    }
    this.underruns += this.frames.process(inputs[0]?.[0], out, this.runFrame);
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

  /** The page's "destroy": a dropped node would otherwise go on running the model. */
  destroy() {
    this.destroyed = true;
  }

  private readonly runFrame = (frame: Float32Array) => {
    const started = this.now();
    const result = this.glue.df_process_frame(this.state, frame);
    this.busyMs += this.now() - started;
    this.audioMs += (frame.length / this.sampleRate) * 1000;
    return result;
  };
}
