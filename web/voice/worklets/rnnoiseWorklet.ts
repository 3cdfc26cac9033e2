import { RNNOISE_PROCESSOR, RnnoiseDenoiser } from "./rnnoiseDenoiser";
import { RnnoiseState } from "./rnnoiseModule";
import { releaseSpeechLink, speechLinkFor } from "./speechLink";
import { workletScope, type WorkletProcessorOptions } from "./workletScope";

class RnnoiseProcessor extends workletScope.AudioWorkletProcessor {
  private readonly denoiser: RnnoiseDenoiser;

  constructor(options: WorkletProcessorOptions) {
    super(options);
    const wasm = options.processorOptions?.wasmBinary as ArrayBuffer;
    const linkId = options.processorOptions?.speechLink;
    // The gate behind this node takes the speech probabilities from here (see speechLink).
    const link =
      typeof linkId === "string" ? speechLinkFor(workletScope, linkId) : null;
    this.denoiser = new RnnoiseDenoiser(
      new RnnoiseState(new WebAssembly.Module(wasm)),
      link
        ? (probability, leavesAt) =>
            link.publish(probability, workletScope.currentFrame + leavesAt)
        : undefined,
    );
    // Assigning onmessage starts the port; a listener added otherwise would never hear
    // "destroy", and every switch of the denoiser would leak a processor and its heap.
    this.port.onmessage = (event) => {
      if (event.data !== "destroy") return;
      this.denoiser.destroy();
      if (typeof linkId === "string") releaseSpeechLink(workletScope, linkId);
    };
  }

  process(inputs: Float32Array[][], outputs: Float32Array[][]) {
    return this.denoiser.process(inputs, outputs);
  }
}

workletScope.registerProcessor(RNNOISE_PROCESSOR, RnnoiseProcessor);
