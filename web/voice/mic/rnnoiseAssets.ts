import type { RnnoiseAssets } from "./micAudio";

// This build carries no RNNoise WebAssembly yet; asking for it fails like a missing file,
// so the chain runs on without a denoiser and the gate decides on level alone.
const MISSING = "RNNoise не входит в эту сборку";

export const MISSING_RNNOISE: RnnoiseAssets = {
  workletUrl: "",
  processorName: "",
  wasmBinary: () => Promise.reject(new Error(MISSING)),
  speechModule: () => Promise.reject(new Error(MISSING)),
};
