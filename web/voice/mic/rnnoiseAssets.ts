import plainWasmUrl from "@sapphi-red/web-noise-suppressor/rnnoise.wasm?url";
import simdWasmUrl from "@sapphi-red/web-noise-suppressor/rnnoise_simd.wasm?url";
import { RNNOISE_PROCESSOR } from "../worklets/rnnoiseDenoiser";
import { cachedOnce, type RnnoiseAssets } from "./micAudio";
import { WORKLET_URLS } from "./workletUrls";

// The smallest module that uses a SIMD instruction: valid only where SIMD runs.
const SIMD_PROBE = new Uint8Array([
  0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8,
  0, 65, 0, 253, 15, 253, 98, 11,
]);

type Fetch = (url: string) => Promise<Response>;

export function rnnoiseAssets(fetcher: Fetch): RnnoiseAssets {
  return {
    workletUrl: WORKLET_URLS.rnnoise,
    processorName: RNNOISE_PROCESSOR,
    module: cachedOnce(async () => {
      const url = WebAssembly.validate(SIMD_PROBE) ? simdWasmUrl : plainWasmUrl;
      const response = await fetcher(url);
      if (!response.ok)
        throw new Error("не удалось загрузить RNNoise: " + response.status);
      return WebAssembly.compile(await response.arrayBuffer());
    }),
  };
}
