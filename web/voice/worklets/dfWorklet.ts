// Served as /dfn/dfWorklet.js. The stand-ins come first: the glue reaches for them as it loads.
import "./polyfills.js";
import {
  df_create,
  df_get_frame_length,
  df_process_frame,
  initSync,
} from "./df.js";
import { DeepFilter, type DeepFilterOptions } from "./deepFilter";
import {
  answerBlock,
  workletScope,
  type WorkletProcessorOptions,
} from "./workletScope";

const glue = { initSync, df_create, df_get_frame_length, df_process_frame };

class DeepFilterProcessor extends workletScope.AudioWorkletProcessor {
  private readonly filter: DeepFilter;

  constructor(options: WorkletProcessorOptions) {
    super(options);
    this.filter = new DeepFilter(
      glue,
      options.processorOptions as unknown as DeepFilterOptions,
      workletScope.sampleRate,
      (message) => this.port.postMessage(message),
      // The worklet scope has no `performance`; milliseconds summed over a second will do.
      Date.now,
    );
    this.port.onmessage = (event) => {
      if (event.data === "destroy") this.filter.destroy();
    };
  }

  process(inputs: Float32Array[][], outputs: Float32Array[][]) {
    return answerBlock(this.port, this.filter.process(inputs, outputs));
  }
}

workletScope.registerProcessor("deep-filter", DeepFilterProcessor);
