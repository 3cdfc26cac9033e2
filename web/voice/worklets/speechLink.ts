import type { SpeechProbe } from "./voiceGate";

// When RNNoise denoises in front of a speech-only gate, the denoiser has already computed
// each frame's speech probability; running RNNoise a second time in the gate would double
// the chain's cost. The denoiser and the gate are separate worklet nodes of one audio
// context, and the worklets of one context share one global scope, so the probabilities
// cross through a link kept there under an id the page gives both nodes.

/** Probabilities waiting for the gate: at most one frame in flight, plus slack. */
const SLOTS = 4;
const REGISTRY = Symbol.for("pelk.speechLinks");

type Scope = { [REGISTRY]?: Map<string, SpeechLink> };

/**
 * Speech probabilities stamped with the context frame at which the frame they describe
 * has fully reached the gate. Fixed storage: publishing and taking never allocate.
 */
export class SpeechLink {
  private readonly due = new Float64Array(SLOTS);
  private readonly probability = new Float64Array(SLOTS);
  private first = 0;
  private count = 0;

  publish(probability: number, dueFrame: number) {
    // Nobody has read for a while: the oldest is stale anyway.
    if (this.count === SLOTS) this.drop();
    const slot = (this.first + this.count) % SLOTS;
    this.due[slot] = dueFrame;
    this.probability[slot] = probability;
    this.count++;
  }

  /** The newest probability due at or before this frame, or null; older ones are dropped. */
  take(frame: number): number | null {
    let found: number | null = null;
    while (this.count > 0 && this.due[this.first]! <= frame) {
      found = this.probability[this.first]!;
      this.drop();
    }
    return found;
  }

  private drop() {
    this.first = (this.first + 1) % SLOTS;
    this.count--;
  }
}

/** The link of this id in the worklet scope; whichever node comes first makes it. */
export function speechLinkFor(scope: object, id: string): SpeechLink {
  const links = ((scope as Scope)[REGISTRY] ??= new Map());
  let link = links.get(id);
  if (!link) {
    link = new SpeechLink();
    links.set(id, link);
  }
  return link;
}

/** The denoiser is gone: its id is never used again. */
export function releaseSpeechLink(scope: object, id: string) {
  (scope as Scope)[REGISTRY]?.delete(id);
}

/**
 * The gate's side: answers, a block at a time, what its own detector would have answered
 * for the same samples. `clock` is the context frame of the current block's first sample.
 */
export class LinkedSpeechProbe implements SpeechProbe {
  constructor(
    private readonly link: SpeechLink,
    private readonly clock: () => number,
  ) {}

  block(_samples: Float32Array, length: number): number | null {
    // The newest probability due by the block's last sample.
    return this.link.take(this.clock() + length - 1);
  }
}
