// The marker lives in local storage while a main page runs; finding one at start-up means
// the previous run of this version did not end cleanly.
export const RUNNING_KEY = "pelk:running";

export interface RunningMarker {
  startedAt: number;
  version: string;
}

let previous: RunningMarker | null = null;

// A marker we cannot read is treated as absent: it says nothing trustworthy about the last run.
function parseMarker(text: string | null): RunningMarker | null {
  if (text === null) return null;
  try {
    const value: unknown = JSON.parse(text);
    if (typeof value !== "object" || value === null) return null;
    const { startedAt, version } = value as Record<string, unknown>;
    if (typeof startedAt !== "number" || typeof version !== "string")
      return null;
    return { startedAt, version };
  } catch {
    return null;
  }
}

function freshMarker(version: string): string {
  return JSON.stringify({
    startedAt: Date.now(),
    version,
  } satisfies RunningMarker);
}

export function startRunningMarker(version: string): RunningMarker | null {
  let old: RunningMarker | null;
  try {
    old = parseMarker(localStorage.getItem(RUNNING_KEY));
    localStorage.setItem(RUNNING_KEY, freshMarker(version));
  } catch {
    return null;
  }
  window.addEventListener("pagehide", clearRunningMarker);
  // After an update the old version's marker is not a crash of this one.
  previous = old !== null && old.version === version ? old : null;
  return previous;
}

export function previousUncleanRun(): RunningMarker | null {
  return previous;
}

export function rewriteRunningMarker(version: string): void {
  try {
    localStorage.setItem(RUNNING_KEY, freshMarker(version));
  } catch {
    // Without storage there is no marker to keep.
  }
}

export function clearRunningMarker(): void {
  try {
    localStorage.removeItem(RUNNING_KEY);
  } catch {
    // Nothing to clear when storage is unavailable.
  }
}
