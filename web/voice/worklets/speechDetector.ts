import { SPEECH_FRAME, type SpeechProbe } from "./voiceGate";

// RNNoise's WebAssembly build driven directly: the gate only needs the speech probability,
// and the worklet scope cannot load the package's JavaScript wrapper.

interface RnnoiseExports {
  memory: WebAssembly.Memory;
  rnnoise_get_frame_size(): number;
  rnnoise_create(model: number): number;
  rnnoise_process_frame(state: number, out: number, input: number): number;
  malloc(size: number): number;
  emscripten_stack_init?(): void;
  __wasm_call_ctors?(): void;
  _initialize?(): void;
}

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

export class SpeechDetector implements SpeechProbe {
  private readonly exports: RnnoiseExports;
  private readonly state: number;
  private readonly framePtr: number;
  private readonly frame = new Float32Array(SPEECH_FRAME);
  private filled = 0;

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
    if (this.exports.rnnoise_get_frame_size() !== SPEECH_FRAME)
      throw new Error(FRAME_SIZE_ERROR);
    this.state = this.exports.rnnoise_create(0);
    this.framePtr = this.exports.malloc(SPEECH_FRAME * 4);
    if (!this.state || !this.framePtr) throw new Error(MEMORY_ERROR);
  }

  push(sample: number): number | null {
    this.frame[this.filled++] = sample;
    return this.filled === SPEECH_FRAME ? this.run() : null;
  }

  run(): number {
    // A fresh view every time: growing the memory replaces its buffer.
    new Float32Array(
      this.exports.memory.buffer,
      this.framePtr,
      SPEECH_FRAME,
    ).set(this.frame);
    this.filled = 0;
    return this.exports.rnnoise_process_frame(
      this.state,
      this.framePtr,
      this.framePtr,
    );
  }
}
