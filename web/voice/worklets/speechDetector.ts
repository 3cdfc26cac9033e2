import { RNNOISE_FRAME, type RnnoiseFrames } from "./rnnoiseModule";
import type { SpeechProbe } from "./voiceGate";

/** The gate's own speech detector: RNNoise's speech probability of each 480-sample frame. */
export class SpeechDetector implements SpeechProbe {
  private readonly frame = new Float32Array(RNNOISE_FRAME);
  private filled = 0;

  constructor(private readonly rnnoise: RnnoiseFrames) {}

  push(sample: number): number | null {
    this.frame[this.filled++] = sample;
    if (this.filled < RNNOISE_FRAME) return null;
    this.filled = 0;
    return this.rnnoise.process(this.frame);
  }
}
