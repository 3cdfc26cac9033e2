import type { MicLevelReport } from "../../voice/engine/micProcessorSeam";
import type { DenoiserLoad } from "../../voice/engine/voiceState";
import { browserMicAudio } from "../../voice/mic/createMicProcessor";
import { deepFilterNodeFactory } from "../../voice/mic/deepFilterNode";
import { MicProcessor } from "../../voice/mic/micProcessor";
import type { MicProcessorOptions } from "../../voice/settings/roomOptions";
import { gatePeaks as tapGate } from "./gateTap";

// The real microphone chain on the browser's capture device (a fake one in the tests, playing
// a spoken phrase), with taps on the gate for the tests to look at.

let processor: MicProcessor | null = null;
const reports: MicLevelReport[] = [];
const loads: (DenoiserLoad | null)[] = [];

/** `deepFilterBase`: where DeepFilterNet's folder is served, when not beside the page. */
async function start(options: MicProcessorOptions, deepFilterBase?: string) {
  const stream = await navigator.mediaDevices.getUserMedia({
    audio: {
      echoCancellation: false,
      noiseSuppression: false,
      autoGainControl: false,
    },
  });
  const audio = browserMicAudio();
  processor = new MicProcessor(
    options,
    deepFilterBase
      ? {
          ...audio,
          createDeepFilterNode: deepFilterNodeFactory(
            deepFilterBase,
            (url) => fetch(url),
            audio.workletNode,
          ),
        }
      : audio,
    (report) => reports.push(report),
    (load) => loads.push(load),
  );
  await processor.init({ track: stream.getAudioTracks()[0]! });
  return processor.processedTrack?.readyState;
}

async function update(options: MicProcessorOptions) {
  await processor!.update(options);
  return processor!.denoiserKind;
}

const gatePeaks = (ms: number) => tapGate(processor!, ms);

/** The gate's input and output side by side, sample-aligned, for `seconds`. */
function recordAround(seconds: number): Promise<[Float32Array, Float32Array]> {
  const { context, gate, source } = processor!;
  const before = processor!.denoiserNode ?? source!;
  const merger = context!.createChannelMerger(2);
  const recorder = context!.createScriptProcessor(4096, 2, 2);
  const total = Math.round(seconds * context!.sampleRate);
  const input = new Float32Array(total);
  const output = new Float32Array(total);
  let filled = 0;
  before.connect(merger, 0, 0);
  gate!.connect(merger, 0, 1);
  merger.connect(recorder).connect(context!.destination);
  return new Promise((done) => {
    recorder.onaudioprocess = (event) => {
      const n = Math.min(event.inputBuffer.length, total - filled);
      input.set(event.inputBuffer.getChannelData(0).subarray(0, n), filled);
      output.set(event.inputBuffer.getChannelData(1).subarray(0, n), filled);
      filled += n;
      if (filled < total) return;
      recorder.onaudioprocess = null;
      merger.disconnect();
      recorder.disconnect();
      done([input, output]);
    };
  });
}

/** How many samples the gate's output lags its input, found where the output is loudest. */
async function gateDelay(seconds: number, maxLag = 2000) {
  const [input, output] = await recordAround(seconds);
  const span = 9600;
  let best = 0;
  let bestEnergy = -1;
  for (let at = maxLag; at + span < output.length; at += 480) {
    let energy = 0;
    for (let i = at; i < at + span; i++) energy += output[i]! * output[i]!;
    if (energy > bestEnergy) [best, bestEnergy] = [at, energy];
  }
  if (bestEnergy <= 0) return null;
  let lag = 0;
  let score = -Infinity;
  for (let l = 0; l <= maxLag; l++) {
    let sum = 0;
    for (let i = best; i < best + span; i++) sum += output[i]! * input[i - l]!;
    if (sum > score) [lag, score] = [l, sum];
  }
  return lag;
}

async function stop() {
  await processor?.destroy();
  processor = null;
}

const harness = { start, update, gatePeaks, gateDelay, stop, reports, loads };

declare global {
  interface Window {
    pelkMic: typeof harness;
  }
}

window.pelkMic = harness;
document.body.dataset.ready = "true";
