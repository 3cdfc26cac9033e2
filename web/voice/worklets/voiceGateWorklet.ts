import { RnnoiseState } from "./rnnoiseModule";
import { LinkedSpeechProbe, speechLinkFor } from "./speechLink";
import { SpeechDetector } from "./speechDetector";
import { VoiceGate } from "./voiceGate";
import {
  answerBlock,
  workletScope,
  type WorkletProcessorOptions,
} from "./workletScope";

const clock = () => workletScope.currentFrame;

class VoiceGateProcessor extends workletScope.AudioWorkletProcessor {
  private readonly gate: VoiceGate;

  constructor(options: WorkletProcessorOptions) {
    super(options);
    this.gate = new VoiceGate(
      workletScope.sampleRate,
      (message) => this.port.postMessage(message),
      (module) =>
        new SpeechDetector(new RnnoiseState(module as WebAssembly.Module)),
      (id) => new LinkedSpeechProbe(speechLinkFor(workletScope, id), clock),
    );
    this.port.onmessage = (event) => this.gate.apply(event.data);
  }

  process(inputs: Float32Array[][], outputs: Float32Array[][]) {
    return answerBlock(this.port, this.gate.process(inputs, outputs));
  }
}

workletScope.registerProcessor("voice-gate", VoiceGateProcessor);
