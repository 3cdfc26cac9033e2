// Local storage can be missing, full or forbidden (private windows, locked-down profiles).
// Voice records are conveniences, so a failed read counts as absent and a failed write is
// dropped: the value still holds in memory for this run.
export function readKey(key: string): string | null {
  try {
    return window.localStorage.getItem(key);
  } catch {
    return null;
  }
}

export function writeKey(key: string, value: string): void {
  try {
    window.localStorage.setItem(key, value);
  } catch {
    // Kept in memory only.
  }
}

export function removeKey(key: string): void {
  try {
    window.localStorage.removeItem(key);
  } catch {
    // Nothing to undo.
  }
}

/** The stored JSON value, or undefined when absent, unreadable or not JSON. */
export function readJson(key: string): unknown {
  const raw = readKey(key);
  if (raw === null) return undefined;
  try {
    return JSON.parse(raw) as unknown;
  } catch {
    return undefined;
  }
}

export function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}
