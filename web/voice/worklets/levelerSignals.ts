// Steady tones for the leveler's tests, in the blocks the audio thread hands a processor.

export const RATE = 48000;
export const BLOCK = 128;
export const blockSec = BLOCK / RATE;

/** One block of a steady tone whose RMS level is `db`. */
export function noiseBlock(db: number) {
  const amp = Math.pow(10, db / 20) * Math.SQRT2;
  return Float32Array.from(
    { length: BLOCK },
    (_, i) => amp * Math.sin(i * 0.3),
  );
}

interface BlockProcessor {
  process(inputs: Float32Array[][], outputs: Float32Array[][]): boolean;
}

/** Feeds `seconds` of a tone at `db` through `processor`; gives the peak of its output. */
export function run(processor: BlockProcessor, db: number, seconds: number) {
  let peak = 0;
  for (let t = 0; t < seconds; t += blockSec) {
    const out = new Float32Array(BLOCK);
    processor.process([[noiseBlock(db)]], [[out]]);
    for (const s of out) peak = Math.max(peak, Math.abs(s));
  }
  return peak;
}
