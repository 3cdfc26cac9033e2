import type {
  MicLevelReport,
  MicProcessorHandle,
} from "../engine/micProcessorSeam";
import { browserMicAudio } from "../mic/createMicProcessor";
import { MicProcessor } from "../mic/micProcessor";
import type { AudioSettings } from "../settings/audioSettings";
import {
  captureOptions,
  processorOptions,
  type InputMode,
  type MicProcessorOptions,
} from "../settings/roomOptions";
import {
  MIC_TEST_MIN_SPEECH_S,
  MIC_TEST_RATE,
  MIC_TEST_READY_S,
  MIC_TEST_SILENCE_S,
  MIC_TEST_SPEECH_S,
  type MicTestPhase,
  type MicTestRecording,
} from "./micTestTypes";

export interface MicTestOptions {
  deviceId: string;
  settings: AudioSettings;
  inputMode: InputMode;
  signal: AbortSignal;
  /** Fired by the user to end the speech phase early. */
  finish: AbortSignal;
  onPhase: (phase: MicTestPhase) => void;
  onLevel: (levelDb: number, progress: number) => void;
  createProcessor?: CreateTestProcessor;
}

/** The microphone chain on a track of its own, as the test runs it. */
export type TestProcessor = MicProcessorHandle & {
  init(input: { track: MediaStreamTrack }): Promise<void>;
};

/** `onDenoiserFailed`: the denoiser did not start or died; the chain goes on without it. */
export type CreateTestProcessor = (
  options: MicProcessorOptions,
  onLevel: (report: MicLevelReport) => void,
  onDenoiserFailed: (error: unknown) => void,
) => TestProcessor;

const browserProcessor: CreateTestProcessor = (
  options,
  onLevel,
  onDenoiserFailed,
) =>
  new MicProcessor(
    options,
    browserMicAudio(),
    onLevel,
    () => {},
    onDenoiserFailed,
  );

const START_TIMEOUT_MS = 15000;
const BLOCK = 2048;

export const abortedTest = () =>
  new DOMException("Проверка отменена", "AbortError");

const deviceConstraint = (deviceId: string) =>
  deviceId && deviceId !== "default" ? { deviceId: { exact: deviceId } } : {};

/** The device as the settings capture it; a chosen device that is gone falls back to the default. */
async function capture(
  deviceId: string,
  constraints: MediaTrackConstraints,
): Promise<MediaStream> {
  try {
    return await navigator.mediaDevices.getUserMedia({
      audio: { ...constraints, ...deviceConstraint(deviceId) },
    });
  } catch (error) {
    const name = error instanceof DOMException ? error.name : "";
    const fallback =
      name === "OverconstrainedError" || name === "NotFoundError";
    if (!fallback || !deviceConstraint(deviceId).deviceId) throw error;
    return navigator.mediaDevices.getUserMedia({ audio: constraints });
  }
}

/** Push-to-talk is tested as an open microphone: a key held the whole test, no gate. */
export function testChainOptions(
  settings: AudioSettings,
  inputMode: InputMode,
): MicProcessorOptions | null {
  return processorOptions(settings, inputMode === "ptt" ? "voice" : inputMode);
}

interface Phase {
  name: "silence" | "ready" | "speech";
  length: number;
}

/**
 * Records a pause and then speech through the chain the others would hear (capture settings,
 * denoiser and, in voice activation, the gate); push-to-talk is tested as an open microphone.
 */
export async function recordMicTest(
  options: MicTestOptions,
): Promise<MicTestRecording> {
  const { signal, finish, onPhase, onLevel, settings } = options;
  const cleanup: (() => void | Promise<void>)[] = [];
  const release = async () => {
    for (const step of cleanup.reverse()) {
      try {
        await step();
      } catch {
        // Releasing goes on: one failed step must not keep the others' devices open.
      }
    }
  };
  const checkAbort = () => {
    if (signal.aborted) throw abortedTest();
  };
  try {
    checkAbort();
    onPhase("preparing");
    const capture_ = captureOptions(settings);
    const stream = await capture(options.deviceId, capture_);
    const track = stream.getAudioTracks()[0];
    cleanup.push(() => track.stop());
    checkAbort();

    const processing = testChainOptions(settings, options.inputMode);
    const gate = {
      silence: [] as MicLevelReport[],
      speech: [] as MicLevelReport[],
    };
    let gatePhase: keyof typeof gate | null = null;
    let tested = track;
    // What the others would hear if the denoiser failed: the test goes on without it and
    // the result says so.
    let denoiserFailure: string | undefined;
    if (processing) {
      const make = options.createProcessor ?? browserProcessor;
      const processor = make(
        processing,
        (report) => {
          if (gatePhase) gate[gatePhase].push(report);
        },
        (error) => {
          denoiserFailure ??=
            error instanceof Error ? error.message : String(error);
        },
      );
      cleanup.push(() => processor.destroy?.());
      await processor.init({ track });
      if (!processor.processedTrack)
        throw new Error("обработка микрофона не запустилась");
      tested = processor.processedTrack;
    }
    checkAbort();

    let rawTrack: MediaStreamTrack | null = null;
    if (
      capture_.echoCancellation ||
      capture_.noiseSuppression ||
      capture_.autoGainControl
    ) {
      try {
        const raw = await capture(options.deviceId, {
          echoCancellation: false,
          noiseSuppression: false,
          autoGainControl: false,
          channelCount: 1,
        });
        rawTrack = raw.getAudioTracks()[0];
        cleanup.push(() => rawTrack?.stop());
      } catch {
        rawTrack = null;
      }
    }
    checkAbort();

    const context = new AudioContext({ sampleRate: MIC_TEST_RATE });
    cleanup.push(() => context.close());
    await context.resume().catch(() => {});
    const rate = context.sampleRate;
    const merger = context.createChannelMerger(2);
    const source = context.createMediaStreamSource(new MediaStream([tested]));
    source.connect(merger, 0, 0);
    if (rawTrack)
      context
        .createMediaStreamSource(new MediaStream([rawTrack]))
        .connect(merger, 0, 1);
    const recorder = context.createScriptProcessor(BLOCK, 2, 1);
    const sink = context.createGain();
    sink.gain.value = 0;
    merger.connect(recorder);
    recorder.connect(sink);
    sink.connect(context.destination);
    cleanup.push(() => {
      recorder.onaudioprocess = null;
      merger.disconnect();
      recorder.disconnect();
    });

    const phases: Phase[] = [
      { name: "silence", length: Math.round(MIC_TEST_SILENCE_S * rate) },
      { name: "ready", length: Math.round(MIC_TEST_READY_S * rate) },
      { name: "speech", length: Math.round(MIC_TEST_SPEECH_S * rate) },
    ];
    const kept = {
      silence: new Float32Array(phases[0].length),
      speech: new Float32Array(phases[2].length),
      rawSilence: new Float32Array(phases[0].length),
      rawSpeech: new Float32Array(phases[2].length),
    };
    const minSpeech = Math.round(MIC_TEST_MIN_SPEECH_S * rate);
    let index = -1;
    let filled = 0;

    await new Promise<void>((resolve, reject) => {
      const timer = setTimeout(
        () => reject(new Error("звук с микрофона не пошёл")),
        START_TIMEOUT_MS,
      );
      const onAbort = () => reject(abortedTest());
      signal.addEventListener("abort", onAbort);
      cleanup.push(() => {
        clearTimeout(timer);
        signal.removeEventListener("abort", onAbort);
      });
      const enter = (next: number) => {
        index = next;
        filled = 0;
        gatePhase = null;
        if (index >= phases.length) return resolve();
        const name = phases[index].name;
        if (name !== "ready") gatePhase = name;
        onPhase(name);
      };
      recorder.onaudioprocess = (event) => {
        if (index < 0) {
          clearTimeout(timer);
          enter(0);
        }
        if (index >= phases.length) return;
        const input = event.inputBuffer;
        const main = input.getChannelData(0);
        const raw = input.getChannelData(1);
        let sum = 0;
        for (const sample of main) sum += sample * sample;
        const levelDb = 10 * Math.log10(sum / main.length + 1e-12);
        const phase = phases[index];
        const take = Math.min(main.length, phase.length - filled);
        if (phase.name === "silence") {
          kept.silence.set(main.subarray(0, take), filled);
          kept.rawSilence.set(raw.subarray(0, take), filled);
        } else if (phase.name === "speech") {
          kept.speech.set(main.subarray(0, take), filled);
          kept.rawSpeech.set(raw.subarray(0, take), filled);
        }
        filled += take;
        onLevel(levelDb, filled / phase.length);
        const finishedEarly =
          phase.name === "speech" && finish.aborted && filled >= minSpeech;
        if (filled >= phase.length || finishedEarly) {
          if (phase.name === "speech") {
            kept.speech = kept.speech.slice(0, filled);
            kept.rawSpeech = kept.rawSpeech.slice(0, filled);
          }
          enter(index + 1);
        }
      };
    });

    return {
      sampleRate: rate,
      silence: kept.silence,
      speech: kept.speech,
      raw: rawTrack
        ? { silence: kept.rawSilence, speech: kept.rawSpeech }
        : undefined,
      gate: processing?.gateEnabled ? gate : undefined,
      deviceLabel: track.label,
      denoiserFailure,
    };
  } finally {
    await release();
  }
}
