import {
  CUE_GROUPS,
  SOUND_CUES,
  type CueNote,
  type SoundCue,
} from "./soundCues";
import { loadSoundPrefs } from "./soundPrefs";
import {
  holdAudioContext,
  sharedAudioContext,
} from "../mic/sharedAudioContext";

const REPEAT_GAP_MS = 120;
const ATTACK_S = 0.008;
const TAIL_S = 0.02;
/** The context is let go a little after the last note, never inside its fade. */
const RELEASE_MARGIN_MS = 100;

const lastStart = new Map<SoundCue, number>();

/** The page's one audio context, kept for as long as the cue sounds. */
function cueContext(notes: readonly CueNote[]): AudioContext {
  const context = sharedAudioContext();
  if (context.state === "suspended") void context.resume().catch(() => {});
  const release = holdAudioContext(context);
  const lastsS = Math.max(...notes.map((note) => note.at + note.dur));
  setTimeout(release, (0.01 + lastsS + TAIL_S) * 1000 + RELEASE_MARGIN_MS);
  return context;
}

function playNote(ctx: AudioContext, note: CueNote, t0: number, peak: number) {
  const start = t0 + note.at;
  const end = start + note.dur;
  const top = peak * (note.gain ?? 1);
  const oscillator = ctx.createOscillator();
  oscillator.type = note.type ?? "sine";
  oscillator.frequency.setValueAtTime(note.from, start);
  if (note.to !== undefined)
    oscillator.frequency.exponentialRampToValueAtTime(note.to, end);
  const gain = ctx.createGain();
  gain.gain.setValueAtTime(0, start);
  gain.gain.linearRampToValueAtTime(top, start + ATTACK_S);
  gain.gain.exponentialRampToValueAtTime(Math.max(top * 0.001, 0.00001), end);
  oscillator.connect(gain);
  gain.connect(ctx.destination);
  oscillator.start(start);
  oscillator.stop(end + TAIL_S);
}

/** Plays a short synthesised cue; `force` ignores the switched-off groups (a preview). */
export function playSound(cue: SoundCue, force = false): void {
  try {
    const prefs = loadSoundPrefs();
    if (!force && !prefs[CUE_GROUPS[cue]]) return;
    if (prefs.volume <= 0) return;
    // A burst of the same event (several people leaving at once) is one sound.
    const now = performance.now();
    const last = lastStart.get(cue);
    if (last !== undefined && now - last < REPEAT_GAP_MS) return;
    lastStart.set(cue, now);
    // Loudness is heard roughly on a square scale, so the slider feels even.
    const peak = 0.25 * prefs.volume * prefs.volume;
    if (peak === 0) return;
    const notes = SOUND_CUES[cue];
    const ctx = cueContext(notes);
    const t0 = ctx.currentTime + 0.01;
    for (const note of notes) playNote(ctx, note, t0, peak);
  } catch {
    // A cue is never essential.
  }
}

/** Drops the repeat memory between tests. */
export function resetSoundsForTests(): void {
  lastStart.clear();
}
