import { TrackInfo } from "@livekit/protocol";

// One audio track a participant publishes: what the room tells others about it, and the RTP
// that arrives for it, copied as it is to every subscriber's outgoing track.
export class PublishedTrack {
  /** @param {TrackInfo} info @param {string} cid the client's own id of the track */
  constructor(info, cid) {
    this.info = info;
    this.cid = cid;
    /** @type {import("werift").MediaStreamTrack | null} */
    this.source = null;
    /** @type {Set<import("werift").MediaStreamTrack>} */
    this.sinks = new Set();
    this.stopReading = () => {};
  }

  /** @param {import("werift").MediaStreamTrack} source */
  receiveFrom(source) {
    this.stopReading();
    this.source = source;
    // The sender rewrites the header it is given, so each subscriber gets its own copy.
    const { unSubscribe } = source.onReceiveRtp.subscribe((rtp) => {
      for (const sink of this.sinks) sink.writeRtp(rtp.serialize());
    });
    this.stopReading = unSubscribe;
  }

  stop() {
    this.stopReading();
    this.sinks.clear();
  }
}
