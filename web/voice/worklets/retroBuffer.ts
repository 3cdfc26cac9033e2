type Block = ArrayLike<number>;

/** Worklet → page answer to "dump": the samples oldest first, transferred. */
export interface RetroDump {
  samples: Int16Array;
  sampleRate: number;
  seconds: number;
}

const DEFAULT_SECONDS = 60;

/**
 * The last minute of one track as 16-bit samples, so that a problem report can carry what
 * happened before the user opened the form. Allocated once; per block only a conversion.
 */
export class RetroBuffer {
  private readonly buffer: Int16Array;
  private pos = 0;
  private filled = 0;
  private frozen = false;
  private stopped = false;

  constructor(
    private readonly sampleRate: number,
    seconds?: number,
  ) {
    const span = seconds && seconds > 0 ? seconds : DEFAULT_SECONDS;
    this.buffer = new Int16Array(Math.round(span * sampleRate));
  }

  /** Handles "freeze" and "stop"; answers a dump for "dump". */
  command(message: unknown): RetroDump | null {
    if (message === "freeze") this.frozen = true;
    else if (message === "stop") this.stopped = true;
    else if (message === "dump") return this.dump();
    return null;
  }

  process(inputs: Block[][]): boolean {
    if (this.stopped) return false;
    if (this.frozen) return true;
    const input = inputs[0];
    const first = input?.[0];
    const second = input?.[1];
    const n = first ? first.length : 128;
    const length = this.buffer.length;
    for (let i = 0; i < n; i++) {
      // Silence without input, so that time runs equally on every tapped track.
      let s = first ? first[i]! : 0;
      if (first && second) s = (s + second[i]!) / 2;
      s = Math.max(-1, Math.min(1, s));
      this.buffer[this.pos] = s < 0 ? s * 32768 : s * 32767;
      this.pos = this.pos + 1 === length ? 0 : this.pos + 1;
    }
    this.filled = Math.min(length, this.filled + n);
    return true;
  }

  dump(): RetroDump {
    const samples = new Int16Array(this.filled);
    if (this.filled < this.buffer.length)
      samples.set(this.buffer.subarray(0, this.filled));
    else {
      const tail = this.buffer.subarray(this.pos);
      samples.set(tail);
      samples.set(this.buffer.subarray(0, this.pos), tail.length);
    }
    return {
      samples,
      sampleRate: this.sampleRate,
      seconds: this.filled / this.sampleRate,
    };
  }
}
