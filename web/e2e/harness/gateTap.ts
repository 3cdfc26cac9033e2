import type { MicProcessor } from "../../voice/mic/micProcessor";

const sleep = (ms: number) => new Promise((done) => setTimeout(done, ms));

/** The gate's output peak every 10 ms, over the last 1024 samples. */
export async function gatePeaks(
  processor: Pick<MicProcessor, "context" | "gate">,
  ms: number,
) {
  const { context, gate } = processor;
  const analyser = context!.createAnalyser();
  analyser.fftSize = 1024;
  gate!.connect(analyser);
  const samples = new Float32Array(analyser.fftSize);
  const peaks: number[] = [];
  for (let t = 0; t < ms; t += 10) {
    await sleep(10);
    analyser.getFloatTimeDomainData(samples);
    let peak = 0;
    for (const s of samples) peak = Math.max(peak, Math.abs(s));
    peaks.push(peak);
  }
  gate!.disconnect(analyser);
  return peaks;
}
