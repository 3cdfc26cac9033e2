import { afterEach, describe, expect, it, vi } from "vitest";
import { playSamples } from "./playSamples";

/** A stand-in for the page's audio: one context per playback, its source and its closing. */
function fakeAudio() {
  const contexts: {
    close: ReturnType<typeof vi.fn>;
    source: { onended: (() => void) | null };
  }[] = [];
  class FakeContext {
    destination = {};
    close = vi.fn(async () => {});
    resume = async () => {};
    source = {
      buffer: null,
      connect() {},
      start() {},
      stop() {},
      onended: null as (() => void) | null,
    };
    constructor() {
      contexts.push(this);
    }
    createBuffer() {
      return { getChannelData: () => new Float32Array(4) };
    }
    createBufferSource() {
      return this.source;
    }
  }
  vi.stubGlobal("AudioContext", FakeContext);
  return contexts;
}

afterEach(() => vi.unstubAllGlobals());

describe("playing a test's speech back", () => {
  it.each([
    [
      "ends by itself",
      (_p: { stop(): void }, source: { onended: (() => void) | null }) =>
        source.onended?.(),
    ],
    ["is stopped", (p: { stop(): void }) => p.stop()],
  ])(
    "closes its context once when it %s, and says it ended",
    (_how, finish) => {
      const contexts = fakeAudio();
      const ended = vi.fn();
      const played = playSamples(new Float32Array(4), 48000, ended);
      finish(played, contexts[0].source);
      played.stop();
      expect(contexts[0].close).toHaveBeenCalledTimes(1);
      expect(ended).toHaveBeenCalledTimes(1);
    },
  );
});
