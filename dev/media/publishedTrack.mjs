import { TrackInfo } from "@livekit/protocol";
import { OPUS_CLOCK_RATE } from "./peer.mjs";
import { Reception } from "./reception.mjs";
import { AUDIO_LEVEL_URI, TrackLevels } from "./speakers.mjs";

// One audio track a participant publishes: what the room tells others about it, and the RTP
// that arrives for it, copied to every subscriber's outgoing track. On the way the server
// notes the level the sender wrote into each packet and how the packets arrive.
export class PublishedTrack {
  /** @param {TrackInfo} info @param {string} cid the client's own id of the track */
  constructor(info, cid) {
    this.info = info;
    this.cid = cid;
    /** @type {import("werift").MediaStreamTrack | null} */
    this.source = null;
    /** @type {Set<import("werift").MediaStreamTrack>} */
    this.sinks = new Set();
    this.levels = new TrackLevels();
    this.reception = new Reception(OPUS_CLOCK_RATE);
    this.stopReading = () => {};
  }

  /** @param {import("werift").MediaStreamTrack} source */
  receiveFrom(source) {
    this.stopReading();
    this.source = source;
    const { unSubscribe } = source.onReceiveRtp.subscribe((rtp, extensions) => {
      const { header } = rtp;
      this.reception.hear(header.sequenceNumber, header.timestamp, Date.now());
      const level = extensions?.[AUDIO_LEVEL_URI]?.level;
      if (typeof level === "number") this.levels.hear(level);
      if (this.sinks.size === 0) return;
      // Header extension ids belong to the publisher's connection; each subscriber's
      // sender writes its own. The sender rewrites the header it is given, so each
      // subscriber gets its own copy.
      header.extensions = [];
      header.extension = false;
      for (const sink of this.sinks) sink.writeRtp(rtp.serialize());
    });
    this.stopReading = unSubscribe;
  }

  stop() {
    this.stopReading();
    this.sinks.clear();
  }
}
