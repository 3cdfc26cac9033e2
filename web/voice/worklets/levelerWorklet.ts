import { Leveler } from "./leveler";
import {
  answerBlock,
  workletScope,
  type WorkletProcessorOptions,
} from "./workletScope";

class LevelerProcessor extends workletScope.AudioWorkletProcessor {
  private readonly leveler: Leveler;

  constructor(options: WorkletProcessorOptions) {
    super(options);
    const enabled = options.processorOptions?.enabled;
    this.leveler = new Leveler(
      workletScope.sampleRate,
      typeof enabled === "boolean" ? enabled : true,
    );
    this.port.onmessage = (event) => this.leveler.apply(event.data);
  }

  process(inputs: Float32Array[][], outputs: Float32Array[][]) {
    return answerBlock(this.port, this.leveler.process(inputs, outputs));
  }
}

workletScope.registerProcessor("pelk-leveler", LevelerProcessor);
