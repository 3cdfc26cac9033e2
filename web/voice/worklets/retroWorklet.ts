import { RetroBuffer } from "./retroBuffer";
import { workletScope, type WorkletProcessorOptions } from "./workletScope";

class RetroBufferProcessor extends workletScope.AudioWorkletProcessor {
  private readonly retro: RetroBuffer;

  constructor(options: WorkletProcessorOptions) {
    super(options);
    const seconds = options.processorOptions?.seconds;
    this.retro = new RetroBuffer(
      workletScope.sampleRate,
      typeof seconds === "number" ? seconds : undefined,
    );
    this.port.onmessage = (event) => {
      const dump = this.retro.command(event.data);
      if (dump) this.port.postMessage(dump, [dump.samples.buffer]);
    };
  }

  process(inputs: Float32Array[][]) {
    return this.retro.process(inputs);
  }
}

workletScope.registerProcessor("pelk-retro-buffer", RetroBufferProcessor);
