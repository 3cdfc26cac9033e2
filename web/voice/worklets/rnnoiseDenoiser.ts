import { FrameRing } from "./frameRing";
import {
  RNNOISE_FRAME,
  RNNOISE_SCALE,
  type RnnoiseFrames,
} from "./rnnoiseModule";

type Block = { [index: number]: number; length: number };

export const RNNOISE_PROCESSOR = "pelk-rnnoise";

/** Output ring: the one frame of reserve plus room for the frame that completes in a block. */
const RING = RNNOISE_FRAME * 4;
/** The ring's reserve: every sample leaves exactly one frame after it came in. */
export const RNNOISE_LATENCY = RNNOISE_FRAME;

/**
 * Hears each frame's speech probability, with the block offset at which the frame's last
 * sample leaves the denoiser (it may lie in a later block).
 */
export type SpeechListener = (probability: number, leavesAt: number) => void;

/** RNNoise on one channel at 48 kHz, with one frame (10 ms) of latency. */
export class RnnoiseDenoiser {
  private readonly frames = new FrameRing(RNNOISE_FRAME, RING);
  private destroyed = false;

  constructor(
    private readonly rnnoise: RnnoiseFrames,
    private readonly onSpeech?: SpeechListener,
  ) {}

  process(inputs: ArrayLike<number>[][], outputs: Block[][]): boolean {
    // Ends the processor: the page has dropped the node and the heap is freed.
    if (this.destroyed) return false;
    const out = outputs[0]?.[0];
    const input = inputs[0]?.[0];
    // Nothing connected (a paused side microphone): no frame to denoise, silence out.
    if (out && !input) for (let i = 0; i < out.length; i++) out[i] = 0;
    else if (out) this.frames.process(input, out, this.runFrame);
    return true;
  }

  /** The page's "destroy": free the WebAssembly state now rather than with the context. */
  destroy() {
    this.destroyed = true;
    this.rnnoise.destroy();
  }

  private readonly runFrame = (frame: Float32Array, at: number) => {
    for (let i = 0; i < frame.length; i++) frame[i]! *= RNNOISE_SCALE;
    const probability = this.rnnoise.process(frame);
    for (let i = 0; i < frame.length; i++) frame[i]! /= RNNOISE_SCALE;
    this.onSpeech?.(probability, at + RNNOISE_LATENCY);
    return frame;
  };
}
