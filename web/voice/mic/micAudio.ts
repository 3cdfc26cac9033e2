import type { DenoiserLoad } from "../engine/voiceState";

/** RNNoise's files as this build ships them: its worklet module and its WebAssembly. */
export interface RnnoiseAssets {
  workletUrl: string;
  processorName: string;
  /**
   * The SIMD build where the runtime validates SIMD, else the plain one, compiled; cached, so
   * that the denoisers and the gate's speech detector share one compiled module.
   */
  module(): Promise<WebAssembly.Module>;
}

/** Everything the microphone processor takes from the web platform, replaceable in tests. */
export interface MicAudio {
  createContext(): AudioContext;
  gateModuleUrl: string;
  rnnoise: RnnoiseAssets;
  workletNode(
    context: BaseAudioContext,
    name: string,
    options: AudioWorkletNodeOptions,
  ): AudioWorkletNode;
  createDeepFilterNode(
    context: AudioContext,
    onLoad: (load: DenoiserLoad) => void,
  ): Promise<AudioNode>;
}

/** Shares one pending result; a failure is forgotten so that the next call tries again. */
export function cachedOnce<T>(load: () => Promise<T>): () => Promise<T> {
  let pending: Promise<T> | null = null;
  return () => {
    pending ??= load().catch((error: unknown) => {
      pending = null;
      throw error;
    });
    return pending;
  };
}
