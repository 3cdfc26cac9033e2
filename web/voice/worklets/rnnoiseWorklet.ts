import { RNNOISE_PROCESSOR, RnnoiseDenoiser } from "./rnnoiseDenoiser";
import { RnnoiseState } from "./rnnoiseModule";
import { workletScope, type WorkletProcessorOptions } from "./workletScope";

class RnnoiseProcessor extends workletScope.AudioWorkletProcessor {
  private readonly denoiser: RnnoiseDenoiser;

  constructor(options: WorkletProcessorOptions) {
    super(options);
    const wasm = options.processorOptions?.wasmBinary as ArrayBuffer;
    this.denoiser = new RnnoiseDenoiser(
      new RnnoiseState(new WebAssembly.Module(wasm)),
    );
    // Assigning onmessage starts the port; a listener added otherwise would never hear
    // "destroy", and every switch of the denoiser would leak a processor and its heap.
    this.port.onmessage = (event) => {
      if (event.data === "destroy") this.denoiser.destroy();
    };
  }

  process(inputs: Float32Array[][], outputs: Float32Array[][]) {
    return this.denoiser.process(inputs, outputs);
  }
}

workletScope.registerProcessor(RNNOISE_PROCESSOR, RnnoiseProcessor);
