import { CLIENT_VERSION } from "../api/version";
import { CHANGELOG } from "./changelog";

export interface ReleaseNotesEntry {
  version: string;
  items: string[];
}

export const SEEN_VERSION_KEY = "ramb-lora:seen-version";

// Versions compare as numbers, so 0.10.0 is newer than 0.9.3.
export function parseVersion(text: string): number[] {
  return text
    .replace(/^v/, "")
    .split(".")
    .map((part) => (/^\d+$/.test(part) ? Number.parseInt(part, 10) : 0));
}

export function compareVersions(a: string, b: string): -1 | 0 | 1 {
  const [x, y] = [parseVersion(a), parseVersion(b)];
  for (let i = 0; i < Math.max(x.length, y.length); i++) {
    const d = (x[i] ?? 0) - (y[i] ?? 0);
    if (d !== 0) return d < 0 ? -1 : 1;
  }
  return 0;
}

const HEADING = /^##\s+v?(\d+\.\d+\.\d+)\s*$/;
const BULLET = /^\s*[-*]\s+(.*)$/;

export function parseChangelog(text: string): ReleaseNotesEntry[] {
  const entries: ReleaseNotesEntry[] = [];
  for (const raw of text.split("\n")) {
    const line = raw.replace(/\r$/, "");
    const heading = HEADING.exec(line);
    if (heading) {
      entries.push({ version: heading[1], items: [] });
      continue;
    }
    const bullet = BULLET.exec(line);
    if (bullet && entries.length > 0)
      entries[entries.length - 1].items.push(bullet[1].trim());
  }
  return entries;
}

export function splitReleaseNotes(text: string | null): string[] {
  if (text === null) return [];
  return (
    text
      .split("\n")
      // Only a bullet followed by a blank is one: "-5 дБ" keeps its minus.
      .map((line) => line.replace(/^\s*[-*](?:\s+|$)/, "").trim())
      .filter((line) => line !== "")
  );
}

export const CHANGELOG_ENTRIES = parseChangelog(CHANGELOG);

export function changesSince(
  from: string,
  to: string = CLIENT_VERSION,
  entries: readonly ReleaseNotesEntry[] = CHANGELOG_ENTRIES,
): ReleaseNotesEntry[] {
  return entries.filter(
    (e) =>
      compareVersions(from, e.version) < 0 &&
      compareVersions(e.version, to) <= 0,
  );
}

/**
 * The notes the user has not seen, once: the stored version moves to this one. Users from
 * before the key existed (a session is stored) see everything; a fresh install sees nothing.
 */
export function takeUnseenChanges(hasSession: boolean): ReleaseNotesEntry[] {
  let stored: string | null;
  try {
    stored = localStorage.getItem(SEEN_VERSION_KEY);
    localStorage.setItem(SEEN_VERSION_KEY, CLIENT_VERSION);
  } catch {
    return [];
  }
  if (stored === null) return hasSession ? changesSince("0.2.0") : [];
  return compareVersions(stored, CLIENT_VERSION) < 0
    ? changesSince(stored)
    : [];
}
