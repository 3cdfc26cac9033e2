import {
  ConnectionQuality,
  ConnectionQualityInfo,
  ConnectionQualityUpdate,
} from "@livekit/protocol";

// How well each participant's audio gets through, as the server sees it: the loss and jitter
// of what it receives from them, and what their receiver reports say of what it sends them.
// Without anything to judge (silence, a muted microphone) a rating stays as it was. Nobody
// is ever rated lost: a client that hears that of itself reconnects, and silence is no loss.

export const QUALITY_INTERVAL_MS = 2000;
const FEWEST_PACKETS = 10;

/**
 * @param {{loss: number, jitterMs: number}} heard loss as a share of the packets sent
 * @returns {ConnectionQuality}
 */
export function rateQuality({ loss, jitterMs }) {
  if (loss <= 0.02 && jitterMs <= 30) return ConnectionQuality.EXCELLENT;
  if (loss <= 0.08 && jitterMs <= 60) return ConnectionQuality.GOOD;
  return ConnectionQuality.POOR;
}

/**
 * A reception window as a sample to rate: loss and jitter, or null with too few packets to
 * judge (silence, a muted microphone).
 * @param {{expected: number, received: number, jitterMs: number}} window
 */
export function windowSample({ expected, received, jitterMs }) {
  if (expected < FEWEST_PACKETS) return null;
  return { loss: Math.max(0, expected - received) / expected, jitterMs };
}

/**
 * The worst rating among one participant's samples.
 * @param {{loss: number, jitterMs: number}[]} samples
 * @returns {ConnectionQuality | null} null without any
 */
export function rateParticipant(samples) {
  // The protocol's order is POOR, GOOD, EXCELLENT: the lowest value is the worst.
  return samples.length === 0 ? null : Math.min(...samples.map(rateQuality));
}

/** The ratings of a room's participants; everyone hears of a change to anyone's. */
export class RoomQualities {
  constructor() {
    /** @type {Map<string, ConnectionQuality>} participant sid -> the rating last told */
    this.told = new Map();
  }

  /** @param {import("./participant.mjs").Participant[]} participants */
  tick(participants) {
    const changed = [];
    for (const participant of participants) {
      const rated =
        rateParticipant(participant.takeQualitySamples()) ??
        this.told.get(participant.sid) ??
        ConnectionQuality.EXCELLENT;
      if (this.told.get(participant.sid) === rated) continue;
      this.told.set(participant.sid, rated);
      changed.push(info(participant.sid, rated));
    }
    for (const sid of [...this.told.keys()])
      if (!participants.some((p) => p.sid === sid)) this.told.delete(sid);
    return changed.length === 0 ? null : update(changed);
  }

  /** Every rating told so far, for someone who just arrived. */
  all() {
    return update([...this.told].map(([sid, quality]) => info(sid, quality)));
  }
}

/** The protocol's score beside the rating, on its scale of 1 (unusable) to 5. */
const SCORES = {
  [ConnectionQuality.EXCELLENT]: 4.5,
  [ConnectionQuality.GOOD]: 3.5,
  [ConnectionQuality.POOR]: 2,
};

const info = (participantSid, quality) =>
  new ConnectionQualityInfo({
    participantSid,
    quality,
    score: SCORES[quality],
  });

const update = (updates) => new ConnectionQualityUpdate({ updates });
