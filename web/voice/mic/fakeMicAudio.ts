import { vi } from "vitest";
import type { MicAudio } from "./micAudio";

// A stand-in for the web platform's audio graph: nodes remember where they are connected
// and what was posted to them, so tests can read the chain the processor built.

/** jsdom has no MediaStream; the processors only wrap tracks in one. */
export function stubMediaStream() {
  vi.stubGlobal(
    "MediaStream",
    class Stream {
      constructor(readonly tracks: MediaStreamTrack[]) {}
      getAudioTracks() {
        return this.tracks;
      }
      clone() {
        return new Stream(this.tracks.map((track) => track.clone()));
      }
    },
  );
}

/** A track: live until stopped, its clones stopped on their own. */
export class FakeTrack {
  readonly kind = "audio";
  readyState: MediaStreamTrackState = "live";
  stop() {
    this.readyState = "ended";
  }
  clone() {
    return new FakeTrack();
  }
}

export class FakeNode {
  readonly outputs = new Set<FakeNode>();
  readonly posted: unknown[] = [];
  readonly port = {
    postMessage: (message: unknown) => void this.posted.push(message),
    onmessage: null as ((event: { data: unknown }) => void) | null,
  };
  constructor(
    readonly label: string,
    readonly options?: AudioWorkletNodeOptions,
  ) {}
  connect<T extends FakeNode>(node: T): T {
    this.outputs.add(node);
    return node;
  }
  disconnect(node?: FakeNode) {
    if (node) this.outputs.delete(node);
    else this.outputs.clear();
  }
}

export class FakeContext {
  state: AudioContextState = "suspended";
  readonly modules: string[] = [];
  readonly nodes: FakeNode[] = [];
  readonly audioWorklet = {
    addModule: async (url: string) => void this.modules.push(url),
  };
  make(label: string, options?: AudioWorkletNodeOptions) {
    const node = new FakeNode(label, options);
    this.nodes.push(node);
    return node;
  }
  createMediaStreamSource(mediaStream: MediaStream) {
    return Object.assign(this.make("source"), { mediaStream });
  }
  createGain() {
    return this.make("gain");
  }
  createMediaStreamDestination() {
    return Object.assign(this.make("destination"), {
      stream: { getAudioTracks: () => [new FakeTrack()] },
    });
  }
  async resume() {
    this.state = "running";
  }
  async suspend() {
    this.state = "suspended";
  }
  async close() {
    this.state = "closed";
  }
}

/** The labels from the newest source along its single connections. */
export function chainOf(context: FakeContext): string[] {
  const sources = context.nodes.filter((n) => n.label === "source");
  let node: FakeNode | undefined = sources.at(-1);
  const labels: string[] = [];
  while (node) {
    labels.push(node.label);
    if (node.outputs.size > 1) throw new Error(node.label + " fans out");
    node = [...node.outputs][0];
  }
  return labels;
}

export function fakeMicAudio() {
  const context = new FakeContext();
  // One compiled module, as the page's cache hands out.
  const compiled = {} as WebAssembly.Module;
  const rnnoiseModule = vi.fn(async () => compiled);
  const createDeepFilterNode = vi.fn(
    async (_context: unknown, onLoad: (load: unknown) => void) => {
      onLoad({ load: 0.2, underruns: 0 });
      return context.make("deep-filter");
    },
  );
  const audio = {
    createContext: () => context,
    gateModuleUrl: "gate.js",
    rnnoise: {
      workletUrl: "rnnoise.js",
      processorName: "pelk-rnnoise",
      module: rnnoiseModule,
    },
    workletNode: (
      _context: unknown,
      name: string,
      options: AudioWorkletNodeOptions,
    ) => context.make(name, options),
    createDeepFilterNode,
  } as unknown as MicAudio;
  return { audio, context, rnnoiseModule, createDeepFilterNode };
}
