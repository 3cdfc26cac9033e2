import { useSyncExternalStore } from "react";

// The user's event notification preferences, read once per page and then kept in memory.
// Storage failures are swallowed: without storage the page runs on the defaults.

export interface EventPrefs {
  /** Join the event's voice channel by itself when a gathering starts. */
  autojoin: boolean;
  /** The one-time auto-join offer was already shown. */
  offered: boolean;
  remindDay: boolean;
  remind30: boolean;
  /** Play the invitation cue with event notices and new gathering calls. */
  sound: boolean;
  evenMuted: boolean;
}

const EVENT_PREFS_KEY = "pelk:event-prefs";

const DEFAULT_EVENT_PREFS: EventPrefs = {
  autojoin: false,
  offered: false,
  remindDay: true,
  remind30: true,
  sound: true,
  evenMuted: true,
};

function readStored(): EventPrefs {
  try {
    const stored: unknown = JSON.parse(
      localStorage.getItem(EVENT_PREFS_KEY) ?? "{}",
    );
    if (typeof stored !== "object" || stored === null || Array.isArray(stored))
      return DEFAULT_EVENT_PREFS;
    const fields = stored as Record<string, unknown>;
    const merged = { ...DEFAULT_EVENT_PREFS };
    for (const key of Object.keys(merged) as (keyof EventPrefs)[])
      if (typeof fields[key] === "boolean") merged[key] = fields[key];
    return merged;
  } catch {
    return DEFAULT_EVENT_PREFS;
  }
}

let current: EventPrefs | null = null;
const listeners = new Set<() => void>();

export function loadEventPrefs(): EventPrefs {
  current ??= readStored();
  return current;
}

export function setEventPrefs(change: Partial<EventPrefs>): void {
  current = { ...loadEventPrefs(), ...change };
  try {
    localStorage.setItem(EVENT_PREFS_KEY, JSON.stringify(current));
  } catch {
    // Kept in memory for this page all the same.
  }
  for (const listener of [...listeners]) listener();
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

export function useEventPrefs(): EventPrefs {
  return useSyncExternalStore(subscribe, loadEventPrefs, loadEventPrefs);
}

/** Forgets the in-memory copy, so a test reads storage again as a new page would. */
export function resetEventPrefsForTests(): void {
  current = null;
}
