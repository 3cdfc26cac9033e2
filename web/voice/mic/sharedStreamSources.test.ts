import { beforeEach, describe, expect, it } from "vitest";
import {
  FakeContext,
  type FakeNode,
  FakeTrack,
  stubMediaStream,
} from "./fakeMicAudio";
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

const track = () => new FakeTrack() as unknown as MediaStreamTrack;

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
    const voice = track();
    const branches = [sourceFor(voice), sourceFor(voice), sourceFor(voice)];
    sourceFor(track());
    expect(engineSources()).toHaveLength(2);
    const [source] = engineSources();
    expect([...source.outputs]).toEqual(branches);
  });

  it("cuts a branch from its source once it is disconnected from everything, and feeds it again when connected", () => {
    const { context, sourceFor, engineSources } = contextSharingSources();
    const voice = track();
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

  it("reads a clone of the track, stopped when the track is stopped and not before", () => {
    const { context, sourceFor, engineSources } = contextSharingSources();
    const capture = track();
    const branch = sourceFor(capture);
    branch.connect(context.make("sink"));
    const [source] = engineSources();
    const [clone] = (
      source as unknown as { mediaStream: MediaStream }
    ).mediaStream.getAudioTracks();
    expect(clone).not.toBe(capture);

    branch.disconnect();
    expect(clone!.readyState).toBe("live");
    capture.stop();
    expect(capture.readyState).toBe("ended");
    expect(clone!.readyState).toBe("ended");
  });
});
