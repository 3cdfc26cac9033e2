import { isRecord, readJson, writeKey } from "../settings/storage";

export interface SoundPrefs {
  presence: boolean;
  controls: boolean;
  ready: boolean;
  /** 0 .. 1. */
  volume: number;
}

const SOUNDS_KEY = "pelk:sounds";

export const DEFAULT_SOUND_PREFS: Readonly<SoundPrefs> = {
  presence: true,
  controls: true,
  ready: true,
  volume: 0.5,
};

let current: SoundPrefs | null = null;

function readSoundPrefs(): SoundPrefs {
  const stored = readJson(SOUNDS_KEY);
  const prefs: SoundPrefs = { ...DEFAULT_SOUND_PREFS };
  if (!isRecord(stored)) return prefs;
  for (const group of ["presence", "controls", "ready"] as const)
    if (typeof stored[group] === "boolean") prefs[group] = stored[group];
  const volume = stored.volume;
  if (typeof volume === "number" && volume >= 0 && volume <= 1)
    prefs.volume = volume;
  return prefs;
}

/** Read once, then kept in memory: cues play often and storage is slow. */
export function loadSoundPrefs(): SoundPrefs {
  current ??= readSoundPrefs();
  return current;
}

export function saveSoundPrefs(prefs: SoundPrefs): void {
  current = { ...prefs };
  writeKey(SOUNDS_KEY, JSON.stringify(current));
}

/** Forgets the prefs in memory, so the next load reads storage again. */
export function resetSoundPrefsForTests(): void {
  current = null;
}
