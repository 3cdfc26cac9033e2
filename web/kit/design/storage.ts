// Local storage may be missing, full or forbidden (private windows, locked-down
// profiles); a design is never worth failing the page for, so both ways swallow errors.
export function readStored(key: string): string | null {
  try {
    return window.localStorage.getItem(key);
  } catch {
    return null;
  }
}

export function writeStored(key: string, value: string): void {
  try {
    window.localStorage.setItem(key, value);
  } catch {
    // The choice still applies for this run.
  }
}
