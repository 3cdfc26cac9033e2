import type { CreateMicProcessor } from "../engine/micProcessorSeam";
import { deepFilterNodeFactory } from "./deepFilterNode";
import type { MicAudio } from "./micAudio";
import { MicProcessor } from "./micProcessor";
import { rnnoiseAssets } from "./rnnoiseAssets";
import { WORKLET_URLS } from "./workletUrls";

const workletNode = (
  context: BaseAudioContext,
  name: string,
  options: AudioWorkletNodeOptions,
) => new AudioWorkletNode(context, name, options);

let browserAudio: MicAudio | null = null;

/** The web platform as the microphone processor uses it in the page. */
export function browserMicAudio(): MicAudio {
  browserAudio ??= {
    createContext: () =>
      new AudioContext({ sampleRate: 48000, latencyHint: "interactive" }),
    gateModuleUrl: WORKLET_URLS.voiceGate,
    rnnoise: rnnoiseAssets((url) => fetch(url)),
    workletNode,
    createDeepFilterNode: deepFilterNodeFactory(
      new URL("dfn/", document.baseURI).href,
      (url) => fetch(url),
      workletNode,
    ),
  };
  return browserAudio;
}

/** What the voice engine's `createMicProcessor` dependency is given in the page. */
export const createMicProcessor: CreateMicProcessor = (
  options,
  onLevel,
  onDenoiserLoad,
  onDenoiserFailed,
  sharedContext,
) =>
  new MicProcessor(
    options,
    browserMicAudio(),
    onLevel,
    onDenoiserLoad,
    onDenoiserFailed,
    sharedContext,
  );
