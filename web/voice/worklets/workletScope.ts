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
