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
 * The clone is made inside the browser (a clone of a stream holding the track), so the page
 * holds no object of it while it runs; it is stopped with the track it was made from (see
 * `stopCloneWithTrack`).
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
      source = makeSource(new MediaStream([track]).clone());
      sources.set(track, source);
      stopCloneWithTrack(track, source);
    }
    return branchOf(context, source, stream);
  };
}

/**
 * A clone reads what its track's source gives for as long as it is not stopped itself: the
 * clone of a microphone's capture keeps the device open after the media library stopped the
 * capture (on a device switch, a changed capture setting, a reconnection), and a source stays
 * with its context, and its clone with it, until the call ends. Stopping a track fires no
 * event, so the track's own stop stops the clone too.
 */
function stopCloneWithTrack(
  track: MediaStreamTrack,
  source: MediaStreamAudioSourceNode,
) {
  const stop = track.stop.bind(track);
  // Weakly: a track the page keeps after the call must not keep the call's context through
  // the source; the context keeps the source for as long as it runs.
  const reading = new WeakRef(source);
  track.stop = () => {
    stop();
    const clones = reading.deref()?.mediaStream.getAudioTracks() ?? [];
    for (const clone of clones) clone.stop();
  };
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
