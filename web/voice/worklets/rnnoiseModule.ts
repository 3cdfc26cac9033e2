// RNNoise's WebAssembly build driven directly. The package's JavaScript wrapper needs what the
// audio worklet scope lacks, and its worklet cannot be told to let go of its heap.

interface RnnoiseExports {
  memory: WebAssembly.Memory;
  rnnoise_get_frame_size(): number;
  rnnoise_create(model: number): number;
  rnnoise_destroy(state: number): void;
  rnnoise_process_frame(state: number, out: number, input: number): number;
  malloc(size: number): number;
  free(pointer: number): void;
  emscripten_stack_init?(): void;
  __wasm_call_ctors?(): void;
  _initialize?(): void;
}

export const RNNOISE_FRAME = 480;
/** RNNoise works on samples in 16-bit range. */
export const RNNOISE_SCALE = 32767;

const INTERNAL_ERROR = "RNNoise: внутренняя ошибка";
const FRAME_SIZE_ERROR = "RNNoise: неожиданный размер кадра";
const MEMORY_ERROR = "RNNoise: не хватило памяти";
const PAGE = 65536;

/** The three functions an Emscripten build of RNNoise imports, matched by what they do. */
function environment(memory: () => WebAssembly.Memory) {
  const copy = (dest: number, src: number, num: number) => {
    const heap = new Uint8Array(memory().buffer);
    heap.copyWithin(dest, src, src + num);
  };
  const resize = (size: number) => {
    const current = memory().buffer.byteLength;
    try {
      memory().grow(Math.ceil((size - current) / PAGE));
      return 1;
    } catch {
      return 0;
    }
  };
  const fail = () => {
    throw new Error(INTERNAL_ERROR);
  };
  return (name: string) => {
    if (/memcpy/i.test(name)) return copy;
    if (/resize/i.test(name)) return resize;
    return fail;
  };
}

/** What the denoiser and the speech detector need of RNNoise: frames denoised in place. */
export interface RnnoiseFrames {
  /** Denoises the frame in place (16-bit range); answers its speech probability 0..1. */
  process(frame: Float32Array): number;
  destroy(): void;
}

/** One RNNoise state with its frame in the module's memory. */
export class RnnoiseState implements RnnoiseFrames {
  private readonly exports: RnnoiseExports;
  private state: number;
  private framePtr: number;
  private heap: Float32Array | null = null;

  constructor(module: WebAssembly.Module) {
    let memory: WebAssembly.Memory | null = null;
    const pick = environment(() => memory!);
    const imports: Record<string, Record<string, WebAssembly.ImportValue>> = {};
    for (const entry of WebAssembly.Module.imports(module)) {
      if (entry.kind !== "function") continue;
      (imports[entry.module] ??= {})[entry.name] = pick(entry.name);
    }
    const instance = new WebAssembly.Instance(module, imports);
    this.exports = instance.exports as unknown as RnnoiseExports;
    memory = this.exports.memory;
    this.exports.emscripten_stack_init?.();
    this.exports.__wasm_call_ctors?.();
    this.exports._initialize?.();
    if (this.exports.rnnoise_get_frame_size() !== RNNOISE_FRAME)
      throw new Error(FRAME_SIZE_ERROR);
    this.state = this.exports.rnnoise_create(0);
    this.framePtr = this.exports.malloc(RNNOISE_FRAME * 4);
    if (!this.state || !this.framePtr) throw new Error(MEMORY_ERROR);
  }

  /** Denoises the frame in place (16-bit range); answers its speech probability 0..1. */
  process(frame: Float32Array): number {
    this.frameView().set(frame);
    const probability = this.exports.rnnoise_process_frame(
      this.state,
      this.framePtr,
      this.framePtr,
    );
    frame.set(this.frameView());
    return probability;
  }

  /** The frame in the module's memory; made again only when growing replaced the buffer. */
  private frameView(): Float32Array {
    const buffer = this.exports.memory.buffer;
    if (this.heap?.buffer !== buffer)
      this.heap = new Float32Array(buffer, this.framePtr, RNNOISE_FRAME);
    return this.heap;
  }

  destroy() {
    if (!this.state) return;
    this.exports.rnnoise_destroy(this.state);
    this.exports.free(this.framePtr);
    this.state = 0;
    this.framePtr = 0;
    this.heap = null;
  }
}
