// The audio worklet scope is not in the DOM typings; the registering wrappers reach it here.

export interface WorkletPort {
  postMessage(message: unknown, transfer?: Transferable[]): void;
  onmessage: ((event: { data: unknown }) => void) | null;
}

export interface WorkletProcessorBase {
  readonly port: WorkletPort;
}

export interface WorkletProcessorOptions {
  processorOptions?: Record<string, unknown>;
}

interface WorkletScope {
  sampleRate: number;
  /** The context frame of the first sample of the block being rendered. */
  currentFrame: number;
  AudioWorkletProcessor: new (
    options?: WorkletProcessorOptions,
  ) => WorkletProcessorBase;
  registerProcessor(
    name: string,
    processor: new (options: WorkletProcessorOptions) => WorkletProcessorBase,
  ): void;
}

export const workletScope = globalThis as unknown as WorkletScope;

/** What a processor posts from its last block: its node may go, and its context close. */
export type ProcessorEnded = "ended";
const PROCESSOR_ENDED: ProcessorEnded = "ended";

/**
 * Passes a processor's answer on. Its last one (false) is told to the page, which waits for
 * it before closing the context: a processor still running when its context closes keeps
 * its node, and all the node reaches, for as long as the page lives.
 */
export function answerBlock(port: WorkletPort, running: boolean): boolean {
  if (!running) port.postMessage(PROCESSOR_ENDED);
  return running;
}
