import type { ProcessorEnded } from "../worklets/workletScope";

// Only the message's type crosses: a value imported from the worklets' side would make the
// bundler share a chunk between the page and the DeepFilterNet worklet, which its folder
// does not carry.
export const PROCESSOR_ENDED: ProcessorEnded = "ended";

/**
 * A context is closed only once the worklets told to end have answered their last block:
 * a processor still running when its context closes keeps its node, its context and all the
 * node reaches (the microphone chain, its tracks) for as long as the page lives. A context
 * whose audio thread does not run (suspended, stalled) is closed after this long all the same.
 */
export const ENDING_LIMIT_MS = 1000;

const endings = new WeakMap<BaseAudioContext, Set<Promise<void>>>();

type EndableNode = AudioNode & Partial<Pick<AudioWorkletNode, "port">>;

/**
 * Lets a worklet node go: cut from the graph, its page-side handler dropped, and told to end
 * with `message` (as its processor understands it). Settles once the processor has answered
 * its last block, or at once where it never will (no port, a closed context).
 */
export function endWorkletNode(
  node: EndableNode,
  message: unknown,
): Promise<void> {
  node.disconnect();
  const { port, context } = node;
  if (!port) return Promise.resolve();
  const running = context && context.state !== "closed";
  const pending = running ? (endings.get(context) ?? new Set()) : null;
  const ended = new Promise<void>((resolve) => {
    port.onmessage = (event: MessageEvent) => {
      if (event.data === PROCESSOR_ENDED) resolve();
    };
  }).finally(() => {
    port.onmessage = null;
    pending?.delete(ended);
  });
  port.postMessage(message);
  if (!running || !pending) return Promise.resolve();
  endings.set(context, pending);
  pending.add(ended);
  return ended;
}

/** Closes `context` once the worklets told to end on it have ended (see above). */
export async function closeAfterEndings(context: AudioContext): Promise<void> {
  const pending = [...(endings.get(context) ?? [])];
  if (pending.length > 0) {
    let timer: ReturnType<typeof setTimeout> | undefined;
    const limit = new Promise<void>((resolve) => {
      timer = setTimeout(resolve, ENDING_LIMIT_MS);
    });
    await Promise.race([Promise.all(pending), limit]);
    clearTimeout(timer);
  }
  endings.delete(context);
  await context.close().catch(() => {});
}
