import type { DenoiserLoad } from "../engine/voiceState";
import type { DeepFilterMessage } from "../worklets/deepFilter";
import { cachedOnce } from "./micAudio";

const GLUE_FILE = "df.js";
const WASM_FILE = "df_bg.wasm";
const MODEL_FILE = "DeepFilterNet3_onnx.model";
const WORKLET_FILE = "dfWorklet.js";
/** DeepFilterNet's own files, which the worklet built here loads; a build may ship none. */
export const DEEP_FILTER_FILES = [GLUE_FILE, WASM_FILE, MODEL_FILE] as const;
const START_TIMEOUT_MS = 10000;
const TIMEOUT_TEXT = "DeepFilterNet3 не запустился за 10 с";
const CRASH_TEXT = "DeepFilterNet3 упал при запуске";
const ERROR_PREFIX = "DeepFilterNet3: ";

type Fetch = (url: string) => Promise<Response>;

/**
 * The server handed the file out: not an error status, nor a page served in its place (a web
 * server's fallback to the index for a file it does not have).
 */
export function isServedFile(response: Response): boolean {
  const type = response.headers.get("content-type") ?? "";
  return response.ok && !type.startsWith("text/html");
}

async function fetchBytes(fetcher: Fetch, base: string, file: string) {
  const response = await fetcher(base + file);
  if (!isServedFile(response))
    throw new Error(
      "не удалось загрузить " +
        file +
        ": " +
        (response.ok ? "нет файла" : response.status),
    );
  return new Uint8Array(await response.arrayBuffer());
}

/** The archive is gzip; a server that decompressed it on the way gets it compressed again. */
export async function gzipped(bytes: Uint8Array): Promise<Uint8Array> {
  if (bytes[0] === 0x1f && bytes[1] === 0x8b) return bytes;
  const stream = new Blob([bytes as BlobPart])
    .stream()
    .pipeThrough(new CompressionStream("gzip"));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

export interface DeepFilterAssets {
  module: WebAssembly.Module;
  model: Uint8Array;
}

export function deepFilterAssetLoader(base: string, fetcher: Fetch) {
  return cachedOnce<DeepFilterAssets>(async () => {
    const [wasm, model] = await Promise.all([
      fetchBytes(fetcher, base, WASM_FILE),
      fetchBytes(fetcher, base, MODEL_FILE),
    ]);
    return {
      module: await WebAssembly.compile(wasm as BufferSource),
      model: await gzipped(model),
    };
  });
}

/** Waits for the worklet's "ready"; every "load" report, also later ones, goes to onLoad. */
export function awaitDeepFilterStart(
  node: AudioWorkletNode,
  onLoad: (load: DenoiserLoad) => void,
  timeoutMs = START_TIMEOUT_MS,
): Promise<void> {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(TIMEOUT_TEXT)), timeoutMs);
    const settle = (error?: Error) => {
      clearTimeout(timer);
      if (error) reject(error);
      else resolve();
    };
    node.onprocessorerror = () => settle(new Error(CRASH_TEXT));
    node.port.onmessage = (event: MessageEvent) => {
      const message = event.data as DeepFilterMessage;
      if (message.type === "ready") settle();
      else if (message.type === "error")
        settle(new Error(ERROR_PREFIX + message.message));
      else if (message.type === "load")
        onLoad({ load: message.load, underruns: message.underruns });
    };
  });
}

export function deepFilterNodeFactory(
  base: string,
  fetcher: Fetch,
  workletNode: (
    context: BaseAudioContext,
    name: string,
    options: AudioWorkletNodeOptions,
  ) => AudioWorkletNode,
) {
  const assets = deepFilterAssetLoader(base, fetcher);
  return async (
    context: AudioContext,
    onLoad: (load: DenoiserLoad) => void,
  ): Promise<AudioNode> => {
    const { module, model } = await assets();
    await context.audioWorklet.addModule(base + WORKLET_FILE);
    const node = workletNode(context, "deep-filter", {
      numberOfInputs: 1,
      numberOfOutputs: 1,
      outputChannelCount: [1],
      channelCount: 1,
      channelCountMode: "explicit",
      processorOptions: { module, model: model.slice(), attenLimDb: 100 },
    });
    try {
      await awaitDeepFilterStart(node, onLoad);
    } catch (error) {
      // A processor that failed, or is late, would otherwise run on for nothing.
      node.port.onmessage = null;
      node.port.postMessage("destroy");
      node.disconnect();
      throw error;
    }
    return node;
  };
}
