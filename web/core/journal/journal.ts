import { sanitizeForJournal } from "./sanitize";

export type JournalData = Record<string, unknown>;

export interface JournalEvent {
  t: number;
  kind: string;
  data?: JournalData;
}

export type JournalListener = (event: JournalEvent) => void;

const CUT_ABOVE = 1200;
const KEEP = 1000;
const RECENT_MS = 15 * 60 * 1000;

let entries: JournalEvent[] = [];
const listeners = new Set<JournalListener>();

function isEmpty(
  data: JournalData | null | undefined,
): data is null | undefined {
  return data === null || data === undefined || Object.keys(data).length === 0;
}

export function logEvent(kind: string, data?: JournalData | null): void {
  const event: JournalEvent = { t: Date.now(), kind };
  if (!isEmpty(data)) event.data = sanitizeForJournal(data) as JournalData;
  entries.push(event);
  // Cutting in one go, not per entry, keeps appends cheap.
  if (entries.length > CUT_ABOVE) entries = entries.slice(-KEEP);
  for (const listener of [...listeners]) {
    try {
      listener(event);
    } catch {
      // A broken reader must not break the code that records.
    }
  }
}

export function subscribeJournal(listener: JournalListener): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

export function recentEvents(now = Date.now()): JournalEvent[] {
  return entries.filter((event) => now - event.t <= RECENT_MS).slice(-KEEP);
}

export function journalSize(): number {
  return entries.length;
}
