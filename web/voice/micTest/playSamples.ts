export interface Playback {
  stop(): void;
}

/** Plays samples on a context of their own, closed when the sound ends or is stopped. */
export function playSamples(
  samples: Float32Array,
  sampleRate: number,
  onEnded: () => void,
): Playback {
  const context = new AudioContext({ sampleRate });
  const buffer = context.createBuffer(1, samples.length, sampleRate);
  buffer.getChannelData(0).set(samples);
  const source = context.createBufferSource();
  source.buffer = buffer;
  source.connect(context.destination);
  let done = false;
  const end = (notify: boolean) => {
    if (done) return;
    done = true;
    source.onended = null;
    void context.close().catch(() => {});
    if (notify) onEnded();
  };
  source.onended = () => end(true);
  void context.resume().catch(() => {});
  source.start();
  return {
    stop() {
      try {
        source.stop();
      } catch {
        // Not started or already over: closing the context is all that is left.
      }
      end(true);
    },
  };
}
