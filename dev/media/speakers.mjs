import { SpeakerInfo, SpeakersChanged } from "@livekit/protocol";

// Who speaks in a room, from the level each sender writes into its audio packets (the RFC 6464
// header extension: 0 is the loudest, 127 silence, in -dBov); no audio is decoded. Everyone in
// the room hears who started or stopped, at most once a tick, and nothing while nobody does.

export const SPEAKER_INTERVAL_MS = 200;
export const AUDIO_LEVEL_URI = "urn:ietf:params:rtp-hdrext:ssrc-audio-level";
/** A packet at least this loud (-40 dBov) carries a voice, not a room's hum. */
const LOUD_LEVEL = 40;
/** The share of loud packets in a tick that makes someone a speaker. */
const LOUD_SHARE = 0.3;
/** Quiet ticks before a speaker stops: a breath between words is no end. */
const HOLD_TICKS = 3;

/** The levels one track sent since the last tick. */
export class TrackLevels {
  constructor() {
    this.take();
  }

  /** @param {number} level the packet's level, 0 (loudest) to 127 */
  hear(level) {
    this.packets += 1;
    if (level > LOUD_LEVEL) return;
    this.loud += 1;
    this.loudness += 10 ** (-level / 20);
  }

  /** @returns {{packets: number, loud: number, loudness: number}} and starts a new tick */
  take() {
    const heard = {
      packets: this.packets,
      loud: this.loud,
      loudness: this.loudness,
    };
    this.packets = 0;
    this.loud = 0;
    this.loudness = 0;
    return heard;
  }
}

/**
 * @typedef {{active: boolean, level: number, quiet: number}} Speaking
 * @typedef {{packets: number, loud: number, loudness: number}} Heard
 */

export const SILENT = Object.freeze({ active: false, level: 0, quiet: 0 });

/**
 * Someone's speaking state after a tick, from what their unmuted tracks sent in it.
 * @param {Speaking} previous @param {Heard[]} tracks @returns {Speaking}
 */
export function nextSpeaking(previous, tracks) {
  const packets = tracks.reduce((sum, t) => sum + t.packets, 0);
  const loud = tracks.reduce((sum, t) => sum + t.loud, 0);
  if (packets > 0 && loud / packets >= LOUD_SHARE) {
    const loudness = tracks.reduce((sum, t) => sum + t.loudness, 0);
    return { active: true, level: loudness / loud, quiet: 0 };
  }
  const quiet = previous.quiet + 1;
  return previous.active && quiet < HOLD_TICKS
    ? { ...previous, quiet }
    : { ...SILENT, quiet };
}

/**
 * The speakers of one room. Someone hears of a speaker who is themselves or whom they
 * receive (a whisperer's restricted track tells nobody else that he whispers).
 * @typedef {import("./participant.mjs").Participant} Participant
 */
export class RoomSpeakers {
  /** @param {(listener: Participant, owner: Participant) => boolean} hears */
  constructor(hears) {
    this.hears = hears;
    /** @type {Map<string, Speaking>} participant sid -> state */
    this.states = new Map();
  }

  /**
   * One tick: who started or stopped speaking, as each participant is to be told it.
   * @param {Participant[]} participants @returns {Map<Participant, SpeakersChanged>}
   */
  tick(participants) {
    const changed = [];
    for (const participant of participants) {
      const previous = this.states.get(participant.sid) ?? SILENT;
      // Every track starts a new tick; a muted one speaks for nobody.
      const heard = [...participant.tracks.values()].flatMap((track) => {
        const levels = track.levels.take();
        return track.info.muted ? [] : [levels];
      });
      const next = nextSpeaking(previous, heard);
      this.states.set(participant.sid, next);
      if (next.active !== previous.active)
        changed.push({ owner: participant, info: speaker(participant, next) });
    }
    for (const sid of [...this.states.keys()])
      if (!participants.some((p) => p.sid === sid)) this.states.delete(sid);
    return this.tell(participants, changed);
  }

  /**
   * Who speaks now, as someone who just arrived is to be told it, or null for nobody.
   * @param {Participant[]} participants @param {Participant} newcomer
   */
  current(participants, newcomer) {
    const speaking = participants.flatMap((owner) => {
      const state = this.states.get(owner.sid);
      return state?.active ? [{ owner, info: speaker(owner, state) }] : [];
    });
    return this.tell([newcomer], speaking).get(newcomer) ?? null;
  }

  /** @param {Participant[]} listeners @param {{owner: Participant, info: SpeakerInfo}[]} changes */
  tell(listeners, changes) {
    const told = new Map();
    for (const listener of listeners) {
      const speakers = changes
        .filter((c) => c.owner === listener || this.hears(listener, c.owner))
        .map((c) => c.info);
      if (speakers.length > 0)
        told.set(listener, new SpeakersChanged({ speakers }));
    }
    return told;
  }
}

const speaker = ({ sid }, { active, level }) =>
  new SpeakerInfo({ sid, active, level });
