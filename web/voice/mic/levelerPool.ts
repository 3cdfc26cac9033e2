import { endWorkletNode } from "./endWorklet";

/**
 * Levelers let go by their voices, kept on their context for the next voice that comes, where
 * the engine would keep them anyway: the desktop client's engine keeps every worklet node
 * until its context closes, ended or not, so a leveler made for each visit would stay for the
 * rest of the call; kept for the next voice, a call holds no more levelers than the most
 * voices it played at once. A kept node has no input, and its processor answers such a block
 * at once. A current browser frees a node once its processor has ended, so there a leveler
 * is ended instead and nothing is kept.
 */
const parked = new WeakMap<BaseAudioContext, AudioWorkletNode[]>();

/** Whether this engine keeps an ended worklet node until its context closes (see above). */
export const endedWorkletNodesStay = () =>
  /\bQtWebEngine\//.test(navigator.userAgent);

/** Cuts `node` from the graph and keeps it for the next voice on its context. */
export function parkLeveler(node: AudioWorkletNode) {
  node.disconnect();
  const kept = parked.get(node.context) ?? [];
  if (!kept.includes(node)) kept.push(node);
  parked.set(node.context, kept);
}

/** A kept leveler of `context`, started afresh for a new voice; null when none is kept. */
export function takeParkedLeveler(
  context: BaseAudioContext,
  enabled: boolean,
): AudioWorkletNode | null {
  const node = parked.get(context)?.pop();
  if (!node) return null;
  node.port.postMessage({ fresh: true, enabled });
  return node;
}

/** Ends the levelers kept on `context`, which is about to close (see `endWorkletNode`). */
export function endParkedLevelers(context: BaseAudioContext) {
  for (const node of parked.get(context) ?? [])
    void endWorkletNode(node, { stop: true });
  parked.delete(context);
}
