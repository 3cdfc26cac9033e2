// Where a path's delay sits, from the engines' own statistics (taken with `reception` of the
// latency rig): how long the listener's jitter buffer held each voice, what it aimed for, and
// how much the packets' arrival wandered at each end of the path.
import { median } from "./compare.mjs";

const perSample = (after, before, key) =>
  ((after[key] - (before?.[key] ?? 0)) /
    (after.emitted - (before?.emitted ?? 0))) *
  1000;

/**
 * The listener's jitter buffer between two readings, per voice that played meanwhile: the
 * mean wait of a sample, the delay the buffer aimed for, and the least it would have aimed
 * for without a hint of the application's.
 */
export function bufferWaits(before, after) {
  const earlier = new Map(before.received.map((r) => [r.ssrc, r]));
  return after.received
    .filter((r) => r.emitted > (earlier.get(r.ssrc)?.emitted ?? 0))
    .map((r) => {
      const was = earlier.get(r.ssrc);
      return {
        wait: perSample(r, was, "delay"),
        target: perSample(r, was, "target"),
        minimum: perSample(r, was, "minimum"),
      };
    });
}

/** Collects the arrival jitter at both ends of a path, one reading a burst. */
export class JitterReadings {
  constructor() {
    this.atServer = [];
    this.atListener = [];
    /** Packets each voice of the listener had received at the last reading, by ssrc. */
    this.packets = new Map();
  }

  /**
   * `talker` is what the talker's connection hears back of what it sends (from the first
   * hop's receiver), `listener` what the listener measures of what it receives: of a
   * listener of several voices, the one that brought the most packets since the last
   * reading, which is the one that carried the burst.
   */
  add(talker, listener) {
    const [sent] = talker.sent;
    if (sent) this.atServer.push(sent.jitterMs);
    let busiest = null;
    let most = -1;
    for (const voice of listener.received) {
      const fresh = voice.packets - (this.packets.get(voice.ssrc) ?? 0);
      this.packets.set(voice.ssrc, voice.packets);
      if (fresh > most) [busiest, most] = [voice, fresh];
    }
    if (busiest) this.atListener.push(busiest.jitterMs);
  }

  summary() {
    const ms = (list) => (list.length ? `${median(list).toFixed(1)} ms` : "–");
    return `arrival jitter after the talker's hop ${ms(this.atServer)}, at the listener ${ms(this.atListener)}`;
  }
}
