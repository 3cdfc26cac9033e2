import { WORKLET_URLS } from "../mic/workletUrls";
import type { RetroDump } from "../worklets/retroBuffer";

export const RETRO_BUFFER_SECONDS = 60;

/** One tapped track's buffer on the audio thread. */
export interface RetroTapNode {
  send(message: "freeze" | "stop"): void;
  /** The buffer's samples, or null when it did not answer in time. */
  dump(timeoutMs: number): Promise<RetroDump | null>;
  /** The track no longer feeds the buffer (it keeps what it has). */
  detachSource(): void;
  disconnect(): void;
}

export interface RetroContext {
  readonly sampleRate: number;
  info(): { state: string; baseLatencyMs: number } | null;
  tap(track: MediaStreamTrack): RetroTapNode;
  close(): Promise<void>;
}

/** The retro recorder's own context: playback latency, the buffers feeding a silent sink. */
export async function openRetroContext(): Promise<RetroContext> {
  const context = new AudioContext({
    sampleRate: 48000,
    latencyHint: "playback",
  });
  try {
    await context.audioWorklet.addModule(WORKLET_URLS.retro);
  } catch (error) {
    // Opening is tried again later; a context left open each time would pile up.
    await context.close().catch(() => {});
    throw error;
  }
  const sink = context.createGain();
  sink.gain.value = 0;
  sink.connect(context.destination);
  await context.resume().catch(() => {});
  return {
    sampleRate: context.sampleRate,
    info: () => ({
      state: context.state,
      baseLatencyMs: (context.baseLatency ?? 0) * 1000,
    }),
    tap(track) {
      const source = context.createMediaStreamSource(new MediaStream([track]));
      const node = new AudioWorkletNode(context, "pelk-retro-buffer", {
        numberOfInputs: 1,
        numberOfOutputs: 1,
        outputChannelCount: [1],
        processorOptions: { seconds: RETRO_BUFFER_SECONDS },
      });
      source.connect(node);
      node.connect(sink);
      return {
        send: (message) => node.port.postMessage(message),
        dump: (timeoutMs) =>
          new Promise((resolve) => {
            const timer = setTimeout(() => resolve(null), timeoutMs);
            node.port.onmessage = (event) => {
              clearTimeout(timer);
              resolve(event.data as RetroDump);
            };
            node.port.postMessage("dump");
          }),
        detachSource: () => source.disconnect(),
        disconnect: () => {
          source.disconnect();
          node.disconnect();
        },
      };
    },
    close: () => context.close(),
  };
}
