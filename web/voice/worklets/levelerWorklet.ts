import { Leveler } from "./leveler";
import {
  answerBlock,
  workletScope,
  type WorkletProcessorOptions,
} from "./workletScope";

function freshLeveler(options: { enabled?: unknown } | undefined) {
  const enabled = options?.enabled;
  return new Leveler(
    workletScope.sampleRate,
    typeof enabled === "boolean" ? enabled : true,
  );
}

const isFresh = (message: unknown): message is { enabled?: unknown } =>
  typeof message === "object" &&
  message !== null &&
  (message as { fresh?: unknown }).fresh === true;

class LevelerProcessor extends workletScope.AudioWorkletProcessor {
  private leveler: Leveler;

  constructor(options: WorkletProcessorOptions) {
    super(options);
    this.leveler = freshLeveler(options.processorOptions);
    // A node kept from a voice that left starts afresh for the next one.
    this.port.onmessage = (event) => {
      if (isFresh(event.data)) this.leveler = freshLeveler(event.data);
      else this.leveler.apply(event.data);
    };
  }

  process(inputs: Float32Array[][], outputs: Float32Array[][]) {
    return answerBlock(this.port, this.leveler.process(inputs, outputs));
  }
}

workletScope.registerProcessor("pelk-leveler", LevelerProcessor);
