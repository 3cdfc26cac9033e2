type Block = { [index: number]: number; length: number };

/**
 * Runs a frame-based denoiser under the audio thread's render blocks: input is collected
 * into a frame, output plays from a ring that starts one frame of silence ahead of the
 * reader. That reserve is the denoiser's one frame of latency and absorbs a slow frame.
 */
export class FrameRing {
  private readonly input: Float32Array;
  private filled = 0;
  private readonly ring: Float32Array;
  private read = 0;
  private write: number;
  private available: number;

  constructor(
    readonly frame: number,
    capacity: number,
  ) {
    this.input = new Float32Array(frame);
    this.ring = new Float32Array(capacity);
    this.available = frame;
    this.write = frame;
  }

  /**
   * One block through the denoiser; answers how many output samples were left unfilled.
   * `runFrame` also learns the block offset of the sample that completed the frame.
   */
  process(
    source: ArrayLike<number> | undefined,
    out: Block,
    runFrame: (frame: Float32Array, at: number) => ArrayLike<number>,
  ): number {
    const capacity = this.ring.length;
    for (let i = 0; i < out.length; i++) {
      this.input[this.filled++] = source ? source[i]! : 0;
      if (this.filled < this.frame) continue;
      this.filled = 0;
      const result = runFrame(this.input, i);
      for (let j = 0; j < result.length; j++) {
        this.ring[this.write] = result[j]!;
        this.write = (this.write + 1) % capacity;
      }
      this.available += result.length;
    }
    let underruns = 0;
    for (let i = 0; i < out.length; i++) {
      if (this.available > 0) {
        out[i] = this.ring[this.read]!;
        this.read = (this.read + 1) % capacity;
        this.available--;
      } else {
        out[i] = 0;
        underruns++;
      }
    }
    return underruns;
  }
}
