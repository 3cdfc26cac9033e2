import { endWorkletNode } from "./endWorklet";
import { endedWorkletNodesStay, parkLeveler } from "./levelerPool";
import { currentSharedAudioContext } from "./sharedAudioContext";

/**
 * Lets a remote voice's leveler go: on the call's running context, in an engine that would
 * keep it anyway, it is kept for the next voice; otherwise it is disconnected and told to
 * stop, since a worklet node whose processor keeps answering true runs (and stays in memory)
 * until the page closes.
 */
export function releaseLeveler(node: AudioNode) {
  const context = currentSharedAudioContext();
  if (context && node.context === context && endedWorkletNodesStay())
    parkLeveler(node as AudioWorkletNode);
  else void endWorkletNode(node, { stop: true });
}
