import type { JournalEvent } from "../journal/journal";
import type { FeedbackCategoryId } from "./categories";

export interface TroubleSuggestion {
  kind: "voice-reconnects" | "events-drops" | "mic-error";
  category: FeedbackCategoryId;
  text: string;
}

const WINDOW_MS = 300000;
const REPEATS = 3;
const SAME_KIND_PAUSE_MS = 1200000;
const ANY_KIND_PAUSE_MS = 300000;

const SUGGESTIONS: Record<TroubleSuggestion["kind"], TroubleSuggestion> = {
  "voice-reconnects": {
    kind: "voice-reconnects",
    category: "voice",
    text: "Связь с голосом несколько раз обрывалась",
  },
  "events-drops": {
    kind: "events-drops",
    category: "connect",
    text: "Связь с сервером несколько раз обрывалась",
  },
  "mic-error": {
    kind: "mic-error",
    category: "voice",
    text: "С микрофоном что-то не так",
  },
};

/**
 * Watches the journal for trouble that keeps coming back and suggests a problem report,
 * rarely enough not to nag: the same kind at most every 20 minutes, any kind every 5.
 */
export class TroublePrompter {
  private readonly voiceReconnects: number[] = [];
  private readonly eventsDrops: number[] = [];
  private readonly lastByKind = new Map<string, number>();
  private lastAny = -Infinity;

  feed(entry: JournalEvent): TroubleSuggestion | null {
    const kind = this.troubleOf(entry);
    return kind === null ? null : this.suggest(kind, entry.t);
  }

  private troubleOf(entry: JournalEvent): TroubleSuggestion["kind"] | null {
    const { t, kind, data } = entry;
    if (kind === "voice.state" && data?.state === "reconnecting")
      return repeated(this.voiceReconnects, t) ? "voice-reconnects" : null;
    if (kind === "events.close" && data?.stopped !== true)
      return repeated(this.eventsDrops, t) ? "events-drops" : null;
    if (kind === "voice.device.error" || kind === "voice.processing.error")
      return "mic-error";
    return null;
  }

  private suggest(
    kind: TroubleSuggestion["kind"],
    t: number,
  ): TroubleSuggestion | null {
    const last = this.lastByKind.get(kind) ?? -Infinity;
    if (t - last < SAME_KIND_PAUSE_MS || t - this.lastAny < ANY_KIND_PAUSE_MS)
      return null;
    this.lastByKind.set(kind, t);
    this.lastAny = t;
    return SUGGESTIONS[kind];
  }
}

/** Notes a failure; three within 5 minutes count as repeated and start the count over. */
function repeated(times: number[], t: number): boolean {
  times.push(t);
  while (times.length > 0 && times[0] < t - WINDOW_MS) times.shift();
  if (times.length < REPEATS) return false;
  times.length = 0;
  return true;
}
