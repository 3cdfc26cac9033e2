/**
 * The browser keeps every stream source node a context made until that context is closed,
 * and each one goes on taking its track's audio. A call's context lives as long as the call,
 * and the media library makes a new source each time it wires a voice (on attaching it and
 * again for its plug-ins), as the meters do for each voice they watch: a voice that came and
 * went, or a section that carried several voices in turn, would leave its sources fed for the
 * rest of the call. So the context makes one source per track, and every caller gets a branch
 * of it (a unity gain) that it may connect and disconnect as it would the source itself; a
 * branch disconnected from everything is cut from its source too, and goes.
 *
 * The source is made on a clone of the track: a track keeps every stream it belongs to, and
 * through their listeners the media library's objects and the connection that received it,
 * which the source, kept by the context, would otherwise keep long after a reconnection.
 */
export function shareStreamSources(context: AudioContext) {
  const makeSource = context.createMediaStreamSource.bind(context);
  const sources = new WeakMap<MediaStreamTrack, MediaStreamAudioSourceNode>();
  const sourceOf = (track: MediaStreamTrack) => {
    let source = sources.get(track);
    if (!source) {
      source = makeSource(new MediaStream([track.clone()]));
      sources.set(track, source);
    }
    return source;
  };
  tappers.set(context, sourceOf);
  context.createMediaStreamSource = (stream: MediaStream) => {
    const [track] = stream.getAudioTracks();
    // No audio track: the browser's own refusal, as the caller expects it.
    if (!track) return makeSource(stream);
    return branchOf(context, sourceOf(track), stream);
  };
}

const tappers = new WeakMap<
  AudioContext,
  (track: MediaStreamTrack) => AudioNode
>();

/** Tracks a node of a context sends through a stream destination: see `markFeed`. */
const feeds = new WeakMap<MediaStreamTrack, AudioNode>();

/**
 * `track` is what `node` sends out of its context (through a stream destination): a reader on
 * that context taps the node itself instead of a source reading the track back in, a node and
 * a stream's queue less for the same audio, a few milliseconds sooner.
 */
export function markFeed(track: MediaStreamTrack, node: AudioNode) {
  feeds.set(track, node);
}

/**
 * The node that carries `track` on `context` (see `markFeed`), else the context's one source
 * of `track` itself, for a reader that connects a node of its own to
 * it and later cuts exactly that edge (`tap.disconnect(node)`, never a bare `disconnect()`):
 * a branch costs the graph a node for every block it renders, the same as any node does.
 * A context that does not share its sources gives a source of its own.
 */
export function streamTap(
  context: AudioContext,
  track: MediaStreamTrack,
): AudioNode {
  const feed = feeds.get(track);
  if (feed?.context === context) return feed;
  return (
    tappers.get(context)?.(track) ??
    context.createMediaStreamSource(new MediaStream([track]))
  );
}

function branchOf(
  context: AudioContext,
  source: MediaStreamAudioSourceNode,
  stream: MediaStream,
): MediaStreamAudioSourceNode {
  const branch = context.createGain();
  let fed = false;
  const feed = () => {
    if (fed) return;
    source.connect(branch);
    fed = true;
  };
  feed();
  const connect = branch.connect.bind(branch) as (
    ...args: unknown[]
  ) => unknown;
  const disconnect = branch.disconnect.bind(branch) as (
    ...args: unknown[]
  ) => void;
  return Object.assign(branch, {
    mediaStream: stream,
    connect: (...args: unknown[]) => {
      feed();
      return connect(...args);
    },
    disconnect: (...args: unknown[]) => {
      disconnect(...args);
      if (args.length > 0 || !fed) return;
      source.disconnect(branch);
      fed = false;
    },
  }) as unknown as MediaStreamAudioSourceNode;
}
