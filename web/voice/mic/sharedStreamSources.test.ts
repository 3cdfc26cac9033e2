import { beforeEach, describe, expect, it } from "vitest";
import { FakeContext, type FakeNode, stubMediaStream } from "./fakeMicAudio";
import { markFeed, shareStreamSources, streamTap } from "./sharedStreamSources";

type Wrapped = { tracks: MediaStreamTrack[] };

function contextSharingSources() {
  const context = new FakeContext();
  const fake = context as unknown as AudioContext;
  shareStreamSources(fake);
  const sourceFor = (track: MediaStreamTrack) =>
    fake.createMediaStreamSource(
      new MediaStream([track]),
    ) as unknown as FakeNode;
  const engineSources = () =>
    context.nodes.filter((node) => node.label === "source");
  return { context, fake, sourceFor, engineSources };
}

const track = (id: string): MediaStreamTrack => {
  const made = { id, kind: "audio", clone: () => track(`${id} clone`) };
  return made as unknown as MediaStreamTrack;
};

beforeEach(() => {
  stubMediaStream();
  // The stand-in stream answers for its audio tracks as the platform's does.
  (
    MediaStream.prototype as unknown as { getAudioTracks(): unknown }
  ).getAudioTracks = function (this: Wrapped) {
    return this.tracks;
  };
});

describe("stream sources on the call's context", () => {
  it("makes one engine source per track, however often a source is asked for", () => {
    const { sourceFor, engineSources } = contextSharingSources();
    const voice = track("voice");
    const branches = [sourceFor(voice), sourceFor(voice), sourceFor(voice)];
    sourceFor(track("other"));
    expect(engineSources()).toHaveLength(2);
    const [source] = engineSources();
    expect([...source.outputs]).toEqual(branches);
  });

  it("cuts a branch from its source once it is disconnected from everything, and feeds it again when connected", () => {
    const { context, sourceFor, engineSources } = contextSharingSources();
    const voice = track("voice");
    const kept = sourceFor(voice);
    const letGo = sourceFor(voice);
    const sink = context.make("sink");
    letGo.connect(sink);
    kept.connect(sink);
    const [source] = engineSources();

    letGo.disconnect(sink);
    expect(source.outputs.has(letGo)).toBe(true);
    letGo.disconnect();
    expect([...source.outputs]).toEqual([kept]);
    expect(kept.outputs.has(sink)).toBe(true);

    letGo.connect(sink);
    expect(source.outputs.has(letGo)).toBe(true);
  });

  it("a tap is the track's one source itself, or on the context that sends the track the node that sends it", () => {
    const { context, fake, sourceFor, engineSources } = contextSharingSources();
    const voice = track("voice");
    const tap = streamTap(fake, voice);
    expect(streamTap(fake, voice)).toBe(tap);
    sourceFor(voice);
    expect(engineSources()).toEqual([tap]);

    const sent = track("sent");
    const gate = Object.assign(context.make("gate"), { context: fake });
    markFeed(sent, gate as unknown as AudioNode);
    expect(streamTap(fake, sent)).toBe(gate);
    // Another context cannot read a node of this one: it reads the track back in.
    const elsewhere = contextSharingSources();
    expect(streamTap(elsewhere.fake, sent)).toBe(elsewhere.engineSources()[0]);
  });
});
