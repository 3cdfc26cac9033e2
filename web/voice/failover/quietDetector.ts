import { QUIET_MS } from "./timing";

export interface TransportSample {
  /** Bytes received from the media server, when known. */
  received?: number;
  /** Microphone packets sent, when known. */
  sent?: number;
}

export type QuietVerdict = "suspect" | "healthy";

/**
 * Tells a server that stopped sending from a channel where simply nobody talks. Servers that
 * die quietly keep the connection open, so the client's own reconnect never starts.
 */
export class QuietDetector {
  private lastReceived: number | undefined;
  private lastSent: number | undefined;
  private quietSince: number | null = null;
  private suspected = false;

  constructor(private readonly quietMs = QUIET_MS) {}

  feed(
    sample: TransportSample,
    audible: boolean,
    now: number,
  ): QuietVerdict | null {
    if (sample.received === undefined) return null;
    const previous = this.lastReceived;
    const sentMore =
      sample.sent !== undefined &&
      this.lastSent !== undefined &&
      sample.sent > this.lastSent;
    this.lastReceived = sample.received;
    if (sample.sent !== undefined) this.lastSent = sample.sent;
    if (previous === undefined) return null;
    if (sample.received > previous) {
      this.quietSince = null;
      if (!this.suspected) return null;
      this.suspected = false;
      return "healthy";
    }
    // Nobody to hear and nothing of ours going out: silence is what a working room does.
    if (!audible && !sentMore) {
      this.quietSince = null;
      return null;
    }
    this.quietSince ??= now;
    if (this.suspected || now - this.quietSince < this.quietMs) return null;
    this.suspected = true;
    return "suspect";
  }
}
