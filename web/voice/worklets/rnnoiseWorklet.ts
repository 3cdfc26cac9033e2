import { RNNOISE_PROCESSOR, RnnoiseDenoiser } from "./rnnoiseDenoiser";
import { RnnoiseState } from "./rnnoiseModule";
import { releaseSpeechLink, speechLinkFor } from "./speechLink";
import {
  answerBlock,
  workletScope,
  type WorkletProcessorOptions,
} from "./workletScope";

class RnnoiseProcessor extends workletScope.AudioWorkletProcessor {
  private readonly denoiser: RnnoiseDenoiser;

  constructor(options: WorkletProcessorOptions) {
    super(options);
    // Compiled by the page once and shared: no copy of the bytes, no second compilation.
    const wasm = options.processorOptions?.wasmModule as WebAssembly.Module;
    const linkId = options.processorOptions?.speechLink;
    // The gate behind this node takes the speech probabilities from here (see speechLink).
    const link =
      typeof linkId === "string" ? speechLinkFor(workletScope, linkId) : null;
    this.denoiser = new RnnoiseDenoiser(
      new RnnoiseState(wasm),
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
    return answerBlock(this.port, this.denoiser.process(inputs, outputs));
  }
}

workletScope.registerProcessor(RNNOISE_PROCESSOR, RnnoiseProcessor);
