import { closeAfterEndings } from "./endWorklet";
import { endParkedLevelers, takeParkedLeveler } from "./levelerPool";
import { shareStreamSources } from "./sharedStreamSources";
import { WORKLET_URLS } from "./workletUrls";

const LEVELER_WARNING = "выравнивание громкости недоступно";
/**
 * The microphone chain runs here too, and its denoisers work on frames of 480 samples, 10 ms
 * at this rate; the device's own rate is met by the browser's resampler at the output.
 */
const SHARED_RATE = 48000;

let shared: AudioContext | null = null;
let holds = 0;
let levelerModule: { context: AudioContext; pending: Promise<void> } | null =
  null;

/**
 * One context for everything of voice the page plays and processes: remote voices, the
 * microphone chains, meters and cues. Made on first use and made again once closed.
 */
export function sharedAudioContext(): AudioContext {
  if (!shared || shared.state === "closed") {
    shared = new AudioContext({
      sampleRate: SHARED_RATE,
      latencyHint: "interactive",
    });
    shareStreamSources(shared);
    holds = 0;
  }
  return shared;
}

/** The shared context as it is now, without making one (a report must not start audio). */
export function currentSharedAudioContext(): AudioContext | null {
  return shared?.state === "closed" ? null : shared;
}

/**
 * Keeps the shared context while a room or a cue uses it. When the last user lets go it is
 * closed, once the worklets told to end on it have ended: its audio thread, worklets and
 * buffers do not outlive the call, and the next use makes a new one. A context that is not the shared one (or none) is not counted.
 */
export function holdAudioContext(
  context: AudioContext | null | undefined,
): () => void {
  if (!context || context !== shared || context.state === "closed")
    return () => {};
  holds += 1;
  let held = true;
  return () => {
    if (!held) return;
    held = false;
    if (context !== shared) return;
    holds -= 1;
    if (holds > 0) return;
    shared = null;
    endParkedLevelers(context);
    void closeAfterEndings(context);
  };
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
 * The leveler for one remote voice, on the context its room plays on: one a voice that left
 * kept, or one made once its module is in; until then, or when that fails, the voice plays
 * unlevelled. A voice whose room has already let the context go needs none.
 */
export async function createLevelerNode(
  enabled: boolean,
): Promise<AudioWorkletNode | null> {
  const context = currentSharedAudioContext();
  if (!context) return null;
  const kept = takeParkedLeveler(context, enabled);
  if (kept) return kept;
  try {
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
