import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { VoiceRoom } from "../room/voiceRoom";
import { DEFAULT_AUDIO_SETTINGS } from "../settings/audioSettings";
import {
  RecordingCancelled,
  startDiagnosticRecording,
} from "./diagnosticRecording";

// What a diagnostic recording opens (its audio context, the raw capture, a tap per track)
// against stand-ins of the web platform, to see that a start that does not get through
// leaves nothing open.

class FakeNode {
  connected = true;
  onaudioprocess: unknown = null;
  gain = { value: 1 };
  connect() {}
  disconnect() {
    this.connected = false;
  }
}

class FakeContext {
  static made: FakeContext[] = [];
  state = "running";
  sampleRate = 48000;
  destination = new FakeNode();
  nodes: FakeNode[] = [];
  /** Sources made from these tracks fail, as for a track that ended. */
  static refused = new Set<unknown>();
  constructor() {
    FakeContext.made.push(this);
  }
  private node() {
    const node = new FakeNode();
    this.nodes.push(node);
    return node;
  }
  async resume() {}
  async close() {
    this.state = "closed";
  }
  createGain() {
    return this.node();
  }
  createScriptProcessor() {
    return this.node();
  }
  createMediaStreamSource(stream: { tracks: unknown[] }) {
    if (FakeContext.refused.has(stream.tracks[0]))
      throw new Error("InvalidStateError");
    return this.node();
  }
}

const track = (label: string) => ({
  label,
  stopped: false,
  getSettings: () => ({ echoCancellation: true }),
  stop() {
    this.stopped = true;
  },
});

type FakeTrack = ReturnType<typeof track>;

function room(): { room: VoiceRoom; incoming: FakeTrack } {
  const mic = track("Микрофон");
  const incoming = track("Вера");
  const remote = {
    identity: "vera",
    name: "Вера",
    isSpeaking: false,
    audio: () => [
      {
        subscribed: true,
        track: {
          mediaStreamTrack: incoming,
          statsReport: async () => undefined,
        },
      },
    ],
  };
  return {
    incoming,
    room: {
      name: "lobby",
      local: {
        identity: "me",
        name: "Я",
        isSpeaking: false,
        micTrack: () => ({
          mediaStreamTrack: mic,
          isMuted: false,
          processor: () => undefined,
          statsReport: async () => undefined,
        }),
      },
      remotes: () => [remote],
      activeDevice: () => "default",
    } as unknown as VoiceRoom,
  };
}

const context = (voiceRoom: VoiceRoom) => ({
  room: voiceRoom,
  settings: DEFAULT_AUDIO_SETTINGS,
  volumes: () => 1,
  inputMode: "voice" as const,
  deafened: false,
  appVersion: "0.22.1",
  speakingDetector: { subscribe: () => () => {} },
  platform: "web" as const,
});

let raw: FakeTrack;
let openRaw: () => Promise<{ getAudioTracks(): FakeTrack[] }>;

beforeEach(() => {
  vi.useFakeTimers();
  FakeContext.made = [];
  FakeContext.refused.clear();
  raw = track("Сырой");
  openRaw = async () => ({ getAudioTracks: () => [raw] });
  vi.stubGlobal("AudioContext", FakeContext);
  vi.stubGlobal(
    "MediaStream",
    class {
      constructor(readonly tracks: unknown[]) {}
    },
  );
  vi.stubGlobal("navigator", {
    userAgent: "test",
    mediaDevices: { getUserMedia: () => openRaw() },
  });
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

/** Nothing the recording opened is left: the raw capture stopped, every node cut, the context closed. */
function expectAllReleased() {
  const [made] = FakeContext.made;
  expect(made.state).toBe("closed");
  expect(raw.stopped).toBe(true);
  expect(made.nodes.filter((node) => node.connected).length).toBe(
    // The silent sink stays wired to the closed context; every tap is cut.
    1,
  );
}

describe("a diagnostic recording that does not get through its start", () => {
  it("fails after the raw capture opened: the capture and the audio context are released", async () => {
    const { room: voiceRoom, incoming } = room();
    FakeContext.refused.add(incoming);
    const started = startDiagnosticRecording(context(voiceRoom));
    const outcome = expect(started).rejects.toThrow("InvalidStateError");
    await vi.advanceTimersByTimeAsync(1500);
    await outcome;
    expectAllReleased();
  });

  it.each([
    ["before the raw capture", async () => {}],
    [
      "while the raw capture opens",
      async (cancel: () => void) => {
        let opened = () => {};
        openRaw = () =>
          new Promise((resolve) => {
            opened = () => resolve({ getAudioTracks: () => [raw] });
          });
        await vi.advanceTimersByTimeAsync(1500);
        cancel();
        opened();
      },
    ],
  ])(
    "given up %s when the room ends: nothing stays open",
    async (moment, meanwhile) => {
      const abort = new AbortController();
      const started = startDiagnosticRecording(
        context(room().room),
        abort.signal,
      );
      const outcome =
        expect(started).rejects.toBeInstanceOf(RecordingCancelled);
      await meanwhile(() => abort.abort());
      abort.abort();
      await vi.advanceTimersByTimeAsync(0);
      await outcome;
      expect(FakeContext.made[0].state).toBe("closed");
      // The raw capture that came anyway is stopped; one never asked for stays untouched.
      expect(raw.stopped).toBe(moment === "while the raw capture opens");
    },
  );

  it("a recording that got through releases everything when stopped", async () => {
    const started = startDiagnosticRecording(context(room().room));
    await vi.advanceTimersByTimeAsync(1500);
    const handle = await started;
    expect(FakeContext.made[0].state).toBe("running");
    await handle.stop();
    expectAllReleased();
  });
});
