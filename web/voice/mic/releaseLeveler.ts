import { endWorkletNode } from "./endWorklet";

/**
 * Lets a remote voice's leveler go: disconnected, and told to stop, since a worklet node
 * whose processor keeps answering true runs (and stays in memory) until the page closes.
 */
export function releaseLeveler(node: AudioNode) {
  void endWorkletNode(node, { stop: true });
}
