import { useSyncExternalStore } from "react";

export const LAYOUT_KEY = "pelk:layout";

export interface LayoutPrefs {
  membersHidden: boolean;
  railHidden: boolean;
  voiceFolded: boolean;
  textFolded: boolean;
}

/** channel id -> whether the channel map shows who is in it; lasts as long as the page. */
export type ChannelPeopleShown = Readonly<Record<string, boolean>>;

const FLAGS = [
  "membersHidden",
  "railHidden",
  "voiceFolded",
  "textFolded",
] as const satisfies readonly (keyof LayoutPrefs)[];

// Only an explicit true counts: anything odd in storage falls back to the plain layout.
export function parseLayoutPrefs(text: string | null): LayoutPrefs {
  let stored: unknown = null;
  try {
    stored = text === null ? null : JSON.parse(text);
  } catch {
    stored = null;
  }
  const record =
    typeof stored === "object" && stored !== null && !Array.isArray(stored)
      ? (stored as Record<string, unknown>)
      : {};
  return Object.fromEntries(
    FLAGS.map((flag) => [flag, record[flag] === true]),
  ) as unknown as LayoutPrefs;
}

let prefs: LayoutPrefs | null = null;
let peopleShown: ChannelPeopleShown = {};
const listeners = new Set<() => void>();

function currentPrefs(): LayoutPrefs {
  if (prefs === null) {
    let text: string | null = null;
    try {
      text = localStorage.getItem(LAYOUT_KEY);
    } catch {
      text = null;
    }
    prefs = parseLayoutPrefs(text);
  }
  return prefs;
}

function notify(): void {
  for (const listener of [...listeners]) listener();
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

export function setLayoutPrefs(patch: Partial<LayoutPrefs>): void {
  prefs = { ...currentPrefs(), ...patch };
  try {
    localStorage.setItem(LAYOUT_KEY, JSON.stringify(prefs));
  } catch {
    // The layout then holds for this page only.
  }
  notify();
}

export function useLayoutPrefs(): LayoutPrefs {
  return useSyncExternalStore(subscribe, currentPrefs, currentPrefs);
}

export function setChannelPeopleShown(patch: Record<string, boolean>): void {
  peopleShown = { ...peopleShown, ...patch };
  notify();
}

const currentPeopleShown = () => peopleShown;

export function useChannelPeopleShown(): ChannelPeopleShown {
  return useSyncExternalStore(
    subscribe,
    currentPeopleShown,
    currentPeopleShown,
  );
}
