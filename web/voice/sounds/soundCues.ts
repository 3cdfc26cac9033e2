export interface CueNote {
  /** Hz. */
  from: number;
  /** Hz; the note glides there by its end. */
  to?: number;
  /** Seconds after the cue's start. */
  at: number;
  dur: number;
  gain?: number;
  type?: OscillatorType;
}

export type SoundCue =
  | "ready"
  | "readyLate"
  | "invite"
  | "selfJoin"
  | "selfLeave"
  | "otherJoin"
  | "otherLeave"
  | "mute"
  | "unmute"
  | "deafen"
  | "undeafen"
  | "disconnected";

export type CueGroup = "ready" | "presence" | "controls";

const C5 = 523.25;
const E5 = 659.25;
const G5 = 783.99;
const A5 = 880;
const C6 = 1046.5;
const E4 = 329.63;
const A4 = 440;

export const SOUND_CUES: Readonly<Record<SoundCue, readonly CueNote[]>> = {
  ready: [
    { from: E5, at: 0, dur: 0.16 },
    { from: A5, at: 0.14, dur: 0.24 },
  ],
  readyLate: [
    { from: A5, at: 0, dur: 0.1 },
    { from: A5, at: 0.11, dur: 0.12 },
  ],
  invite: [
    { from: E5, at: 0, dur: 0.1 },
    { from: A5, at: 0.11, dur: 0.1 },
    { from: C6, at: 0.22, dur: 0.18 },
  ],
  selfJoin: [
    { from: C5, at: 0, dur: 0.09 },
    { from: G5, at: 0.08, dur: 0.16 },
  ],
  selfLeave: [
    { from: G5, at: 0, dur: 0.09 },
    { from: C5, at: 0.08, dur: 0.16 },
  ],
  otherJoin: [{ from: E5, to: A5, at: 0, dur: 0.14, gain: 0.7 }],
  otherLeave: [{ from: A5, to: E5, at: 0, dur: 0.14, gain: 0.7 }],
  mute: [{ from: A4, to: E4, at: 0, dur: 0.1, type: "triangle" }],
  unmute: [{ from: E4, to: A4, at: 0, dur: 0.1, type: "triangle" }],
  deafen: [
    { from: A4, at: 0, dur: 0.07, type: "triangle" },
    { from: E4, at: 0.07, dur: 0.11, type: "triangle" },
  ],
  undeafen: [
    { from: E4, at: 0, dur: 0.07, type: "triangle" },
    { from: A4, at: 0.07, dur: 0.11, type: "triangle" },
  ],
  disconnected: [
    { from: C6, at: 0, dur: 0.08 },
    { from: G5, at: 0.08, dur: 0.08 },
    { from: C5, at: 0.16, dur: 0.16 },
  ],
};

export const CUE_GROUPS: Readonly<Record<SoundCue, CueGroup>> = {
  ready: "ready",
  readyLate: "ready",
  invite: "presence",
  selfJoin: "presence",
  selfLeave: "presence",
  otherJoin: "presence",
  otherLeave: "presence",
  disconnected: "presence",
  mute: "controls",
  unmute: "controls",
  deafen: "controls",
  undeafen: "controls",
};
