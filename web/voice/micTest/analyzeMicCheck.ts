import {
  DETECT_HIGHPASS_HZ,
  DETECT_HIGHPASS_Q_DB,
  highpassCoefficients,
} from "../worklets/highpass";
import type { MicLevelReport } from "../engine/micProcessorSeam";
import type { MicCheckAnalysis, MicTestRecording } from "./micTestTypes";

const WINDOW_S = 0.01;
const GATE_PERIOD_S = 0.05;
const SKIP_SILENCE_WINDOWS = 20;
const SKIP_SPEECH_WINDOWS = 10;
const SKIP_GATE_SILENCE = 4;
const SKIP_GATE_SPEECH = 2;
const SPEECH_MARGIN_DB = 6;
const SPEECH_MIN_DB = -75;
const MIN_VOICE_S = 0.5;
const DEAD_DB = -85;
const CLIP_LEVEL = 0.98;
const CLIP_RUN = 3;
const CLIP_GAP_S = 0.01;
const CLICK_MARGIN_DB = 15;
const CLICK_MIN_DB = -65;
const CLICK_MAX_WINDOWS = 4;

/** Mean power of each 10 ms window after the detection high-pass, in dB. */
export function windowLevels(samples: Float32Array, rate: number): number[] {
  const { b0, b1, b2, a1, a2 } = highpassCoefficients(
    DETECT_HIGHPASS_HZ,
    rate,
    DETECT_HIGHPASS_Q_DB,
  );
  const size = Math.round(WINDOW_S * rate);
  const levels: number[] = [];
  let x1 = 0;
  let x2 = 0;
  let y1 = 0;
  let y2 = 0;
  let sum = 0;
  for (let i = 0; i < samples.length; i += 1) {
    const x = samples[i];
    const y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    sum += y * y;
    if ((i + 1) % size === 0) {
      levels.push(10 * Math.log10(sum / size + 1e-12));
      sum = 0;
    }
  }
  return levels;
}

const lowerMedian = (values: number[]) =>
  [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];

function percentile(values: number[], share: number): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
}

const powerMean = (dbs: number[]) =>
  10 *
  Math.log10(dbs.reduce((sum, db) => sum + 10 ** (db / 10), 0) / dbs.length);

function peakDbOf(...parts: Float32Array[]): number {
  let peak = 0;
  for (const part of parts)
    for (const sample of part) peak = Math.max(peak, Math.abs(sample));
  return 20 * Math.log10(peak + 1e-12);
}

/** Runs of clipped samples; a run close behind the previous one is the same event. */
export function clipEvents(samples: Float32Array, rate: number): number {
  const gap = CLIP_GAP_S * rate;
  let events = 0;
  let run = 0;
  let lastEnd = -Infinity;
  for (let i = 0; i <= samples.length; i += 1) {
    if (i < samples.length && Math.abs(samples[i]) >= CLIP_LEVEL) {
      run += 1;
      continue;
    }
    if (run >= CLIP_RUN) {
      const start = i - run;
      if (start - lastEnd > gap) events += 1;
      lastEnd = i - 1;
    }
    run = 0;
  }
  return events;
}

function countClicks(silence: number[], floorDb: number): number {
  const limit = Math.max(floorDb + CLICK_MARGIN_DB, CLICK_MIN_DB);
  let clicks = 0;
  let run = 0;
  for (const db of [...silence, -Infinity]) {
    if (db > limit) run += 1;
    else {
      if (run >= 1 && run <= CLICK_MAX_WINDOWS) clicks += 1;
      run = 0;
    }
  }
  return clicks;
}

function floorOf(
  gateSilence: MicLevelReport[],
  silence: number[],
  speech: number[],
): number {
  let floor = -100;
  if (gateSilence.length > 0)
    floor = lowerMedian(gateSilence.map((r) => r.meanDb));
  else if (silence.length > 0) floor = lowerMedian(silence);
  else if (speech.length > 0) floor = percentile(speech, 0.1);
  return Math.max(-100, floor);
}

/** Measurements of a test: how loud the voice and the pauses were, and what the gate did. */
export function analyzeMicCheck(recording: MicTestRecording): MicCheckAnalysis {
  const rate = recording.sampleRate;
  const silence = windowLevels(recording.silence, rate).slice(
    SKIP_SILENCE_WINDOWS,
  );
  const speech = windowLevels(recording.speech, rate).slice(
    SKIP_SPEECH_WINDOWS,
  );
  const gateSilence = recording.gate?.silence.slice(SKIP_GATE_SILENCE) ?? [];
  const gateSpeech = recording.gate?.speech.slice(SKIP_GATE_SPEECH) ?? [];
  const hasGate = recording.gate !== undefined;

  const floorDb = floorOf(gateSilence, silence, speech);
  const threshold = Math.max(floorDb + SPEECH_MARGIN_DB, SPEECH_MIN_DB);
  const loud = speech.filter((db) => db > threshold);
  const voiceSec = loud.length * WINDOW_S;
  const speechDb = voiceSec >= MIN_VOICE_S ? powerMean(loud) : null;

  const gateLevels = [...gateSilence, ...gateSpeech].map((r) => r.levelDb);
  const dead =
    [...silence, ...speech].every((db) => db < DEAD_DB) &&
    Math.max(-120, ...gateLevels) < DEAD_DB;

  const clipSource = recording.raw ?? recording;
  const clips =
    clipEvents(clipSource.speech, rate) + clipEvents(clipSource.silence, rate);

  let gateCut: number | null = null;
  let gateLeak: number | null = null;
  let gateVoiceSec = 0;
  if (hasGate) {
    const voiced = gateSpeech.filter((r) => r.levelDb > threshold);
    gateVoiceSec = voiced.length * GATE_PERIOD_S;
    if (gateVoiceSec >= MIN_VOICE_S)
      gateCut = voiced.filter((r) => !r.open).length / voiced.length;
    if (gateSilence.length > 0)
      gateLeak = gateSilence.filter((r) => r.open).length / gateSilence.length;
  }

  return {
    dead,
    voiceSec,
    speechDb,
    floorDb,
    snrDb: speechDb === null ? null : speechDb - floorDb,
    clipEvents: clips,
    peakDb: peakDbOf(recording.silence, recording.speech),
    gateCut,
    gateVoiceSec,
    gateLeak,
    clicks: hasGate ? 0 : countClicks(silence, floorDb),
  };
}
