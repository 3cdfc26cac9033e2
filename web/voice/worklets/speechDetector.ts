import { RNNOISE_FRAME, type RnnoiseFrames } from "./rnnoiseModule";
import type { SpeechProbe } from "./voiceGate";

/** The gate's own speech detector: RNNoise's speech probability of each 480-sample frame. */
export class SpeechDetector implements SpeechProbe {
  private readonly frame = new Float32Array(RNNOISE_FRAME);
  private filled = 0;

  constructor(private readonly rnnoise: RnnoiseFrames) {}

  block(samples: Float32Array, length: number): number | null {
    const frame = this.frame;
    let filled = this.filled;
    let probability: number | null = null;
    for (let i = 0; i < length; i++) {
      frame[filled++] = samples[i]!;
      if (filled === RNNOISE_FRAME) {
        filled = 0;
        probability = this.rnnoise.process(frame);
      }
    }
    this.filled = filled;
    return probability;
  }
}
