import { WORKLET_URLS } from "./workletUrls";

const LEVELER_WARNING = "выравнивание громкости недоступно";

let shared: AudioContext | null = null;
let levelerModule: { context: AudioContext; pending: Promise<void> } | null =
  null;

/** One context for every remote voice on the page; made again once closed. */
export function sharedAudioContext(): AudioContext {
  if (!shared || shared.state === "closed")
    shared = new AudioContext({ latencyHint: "interactive" });
  return shared;
}

function levelerModuleLoaded(context: AudioContext): Promise<void> {
  if (levelerModule?.context !== context) {
    const pending = context.audioWorklet
      .addModule(WORKLET_URLS.leveler)
      .catch((error: unknown) => {
        // Forgotten, so that the next voice tries again.
        if (levelerModule?.pending === pending) levelerModule = null;
        throw error;
      });
    levelerModule = { context, pending };
  }
  return levelerModule.pending;
}

/**
 * The leveler for one remote voice. The node is made once its module is in; until then, or
 * when that fails, the voice plays unlevelled.
 */
export async function createLevelerNode(
  enabled: boolean,
): Promise<AudioWorkletNode | null> {
  try {
    const context = sharedAudioContext();
    await levelerModuleLoaded(context);
    return new AudioWorkletNode(context, "pelk-leveler", {
      numberOfInputs: 1,
      numberOfOutputs: 1,
      channelCountMode: "max",
      processorOptions: { enabled },
    });
  } catch {
    console.warn(LEVELER_WARNING);
    return null;
  }
}

export function setLevelerEnabled(node: AudioNode, on: boolean) {
  (node as AudioWorkletNode).port.postMessage({ enabled: on });
}
