// What the server sees of one incoming RTP stream over a window: how many packets arrived of
// those the sequence numbers say were sent, and how much their arrival wandered (RFC 3550's
// interarrival jitter), in milliseconds.

const HALF_RANGE = 0x8000;

export class Reception {
  /** @param {number} clockRate of the stream's RTP timestamps */
  constructor(clockRate) {
    this.clockRate = clockRate;
    /** The highest sequence number seen, extended past its 16-bit wrap; null before the first. */
    this.highest = null;
    this.highestAtTake = null;
    this.received = 0;
    /** RFC 3550 jitter estimate, in clock units. */
    this.jitter = 0;
    this.lastTransit = null;
  }

  /**
   * @param {number} sequenceNumber @param {number} timestamp the packet's RTP timestamp
   * @param {number} arrivalMs when it arrived
   */
  hear(sequenceNumber, timestamp, arrivalMs) {
    this.received += 1;
    if (this.highest === null) {
      this.highest = sequenceNumber;
      this.highestAtTake = sequenceNumber - 1;
    } else {
      const ahead =
        (sequenceNumber - (this.highest & 0xffff) + 0x10000) & 0xffff;
      // A late packet fills a gap already counted; it does not move the window's end.
      if (ahead === 0 || ahead >= HALF_RANGE) return;
      this.highest += ahead;
    }
    // Transit time in clock units, kept to 32 bits as the timestamps wrap.
    const transit =
      (Math.round((arrivalMs * this.clockRate) / 1000) - timestamp) | 0;
    if (this.lastTransit !== null) {
      const swing = Math.abs((transit - this.lastTransit) | 0);
      this.jitter += (swing - this.jitter) / 16;
    }
    this.lastTransit = transit;
  }

  /** What arrived since the last call: packets expected and received, and the jitter now. */
  take() {
    const expected =
      this.highest === null ? 0 : this.highest - this.highestAtTake;
    const window = {
      expected,
      received: this.received,
      jitterMs: (this.jitter * 1000) / this.clockRate,
    };
    this.highestAtTake = this.highest;
    this.received = 0;
    return window;
  }
}
