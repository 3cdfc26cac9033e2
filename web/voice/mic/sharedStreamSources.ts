/**
 * The browser keeps every stream source node a context made until that context is closed,
 * and each one goes on taking its track's audio. A call's context lives as long as the call,
 * and the media library makes a new source each time it wires a voice (on attaching it and
 * again for its plug-ins), as the meters do for each voice they watch: a voice that came and
 * went, or a section that carried several voices in turn, would leave its sources fed for the
 * rest of the call. So the context makes one source per track, and every caller gets a view
 * of it that it may connect and disconnect as it would a source of its own: a view cuts only
 * the edges it made, so one caller's bare `disconnect()` leaves the others' edges standing.
 * A view is no node of the graph: every node costs the graph's rendering for each block, so
 * a unity gain between the source and each caller would be work for nothing.
 *
 * The source is made on a clone of the track: a track keeps every stream it belongs to, and
 * through their listeners the media library's objects and the connection that received it,
 * which the source, kept by the context, would otherwise keep long after a reconnection.
 */
export function shareStreamSources(context: AudioContext) {
  const makeSource = context.createMediaStreamSource.bind(context);
  const sources = new WeakMap<MediaStreamTrack, MediaStreamAudioSourceNode>();
  context.createMediaStreamSource = (stream: MediaStream) => {
    const [track] = stream.getAudioTracks();
    // No audio track: the browser's own refusal, as the caller expects it.
    if (!track) return makeSource(stream);
    let source = sources.get(track);
    if (!source) {
      source = makeSource(new MediaStream([track.clone()]));
      sources.set(track, source);
    }
    return viewOf(source, stream);
  };
}

type Destination = AudioNode | AudioParam;

/** `source` as one caller sees it: its own stream, and only its own edges to cut. */
function viewOf(
  source: MediaStreamAudioSourceNode,
  stream: MediaStream,
): MediaStreamAudioSourceNode {
  const edges = new Set<Destination>();
  const cut = source.disconnect.bind(source) as (...args: unknown[]) => void;
  const own = {
    mediaStream: stream,
    connect: (destination: Destination, ...rest: number[]) => {
      const made = (source.connect as (...args: unknown[]) => unknown)(
        destination,
        ...rest,
      );
      edges.add(destination);
      return made;
    },
    disconnect: (...args: unknown[]) => {
      const [destination] = args;
      if (destination === undefined || typeof destination === "number") {
        // Everything this caller connected; an edge its far end lost already is gone.
        for (const edge of edges)
          try {
            cut(edge);
          } catch {
            // not there any more
          }
        edges.clear();
        return;
      }
      // One edge, refused as the browser refuses it when this caller did not make it.
      if (!edges.has(destination as Destination))
        throw new DOMException(
          "the node is not connected to the given destination",
          "InvalidAccessError",
        );
      cut(...args);
      edges.delete(destination as Destination);
    },
  };
  return new Proxy(source, {
    get: (target, key) => {
      if (Object.hasOwn(own, key)) return own[key as keyof typeof own];
      // The node's own accessors and methods work on the node itself, not on the view.
      const value: unknown = Reflect.get(target, key, target);
      return typeof value === "function" ? value.bind(target) : value;
    },
    set: (target, key, value) => Reflect.set(target, key, value, target),
  });
}
