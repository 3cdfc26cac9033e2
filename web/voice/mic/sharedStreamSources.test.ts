import { beforeEach, describe, expect, it } from "vitest";
import { FakeContext, FakeNode, stubMediaStream } from "./fakeMicAudio";
import { shareStreamSources } from "./sharedStreamSources";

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
  return { context, sourceFor, engineSources };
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
  it("makes one engine source per track and no node of its own, however often a source is asked for", () => {
    const { context, sourceFor, engineSources } = contextSharingSources();
    const voice = track("voice");
    const sinks = ["a", "b", "c"].map((label) => context.make(label));
    for (const sink of sinks) sourceFor(voice).connect(sink);
    sourceFor(track("other"));
    expect(engineSources()).toHaveLength(2);
    const [source] = engineSources();
    // Each caller's edge starts at the one source: no unity gain between.
    expect([...source.outputs]).toEqual(sinks);
    expect(context.nodes).toHaveLength(2 + sinks.length);
  });

  it("gives each caller a view that reads as the source, with the caller's own stream", () => {
    const { context, engineSources } = contextSharingSources();
    const fake = context as unknown as AudioContext;
    const stream = new MediaStream([track("voice")]);
    const view = fake.createMediaStreamSource(stream);
    const [source] = engineSources();
    expect(view.mediaStream).toBe(stream);
    expect((view as unknown as FakeNode).label).toBe(source.label);
    expect(view).toBeInstanceOf(FakeNode);
  });

  it("cuts only the edges a caller made, refuses to cut another caller's, and lets a caller connect again", () => {
    const { context, sourceFor, engineSources } = contextSharingSources();
    const voice = track("voice");
    const kept = sourceFor(voice);
    const letGo = sourceFor(voice);
    const keptSink = context.make("kept sink");
    const sinks = [context.make("one"), context.make("two")];
    kept.connect(keptSink);
    for (const sink of sinks) letGo.connect(sink);
    const [source] = engineSources();

    expect(() => letGo.disconnect(keptSink)).toThrow(DOMException);
    letGo.disconnect(sinks[0]);
    expect([...source.outputs]).toEqual([keptSink, sinks[1]]);
    letGo.disconnect();
    expect([...source.outputs]).toEqual([keptSink]);
    // Nothing left of its own: a second bare disconnect cuts nothing.
    letGo.disconnect();
    expect([...source.outputs]).toEqual([keptSink]);

    letGo.connect(sinks[0]);
    expect([...source.outputs]).toEqual([keptSink, sinks[0]]);
    kept.disconnect();
    expect([...source.outputs]).toEqual([sinks[0]]);
  });
});
