// The page's journal (events.json) and the shell's (journal-desktop.log) merged into one
// timeline. Both come from the author's machine: anything malformed is skipped, never
// trusted to have the shape it claims.

export interface MergedJournalEntry {
  t: number;
  kind: string;
  data: unknown;
  src: "ui" | "shell";
}

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

const hasTimeAndKind = (
  value: unknown,
): value is { t: number; kind: string; data?: unknown } =>
  isRecord(value) &&
  typeof value.t === "number" &&
  Number.isFinite(value.t) &&
  typeof value.kind === "string";

function parsedLine(line: string): unknown {
  try {
    return JSON.parse(line);
  } catch {
    return null;
  }
}

export function mergeJournals(
  events: unknown,
  logText: string,
): MergedJournalEntry[] {
  const entries: MergedJournalEntry[] = [];
  const seen = new Set<string>();
  const addUi = (e: { t: number; kind: string; data?: unknown }) => {
    entries.push({ t: e.t, kind: e.kind, data: e.data, src: "ui" });
    seen.add(`${e.t}|${e.kind}`);
  };
  for (const e of Array.isArray(events) ? events : [])
    if (hasTimeAndKind(e)) addUi(e);
  for (const line of logText.split("\n")) {
    if (line.trim() === "") continue;
    const record = parsedLine(line);
    if (!isRecord(record)) continue;
    if (record.src === "ui" && hasTimeAndKind(record.e)) {
      // The page sends its events to the shell with its heartbeat: the same event twice.
      if (!seen.has(`${record.e.t}|${record.e.kind}`)) addUi(record.e);
    } else if (record.src === "shell" && hasTimeAndKind(record))
      entries.push({
        t: record.t,
        kind: record.kind,
        data: record.data,
        src: "shell",
      });
  }
  // Array sort is stable: equal times keep their order.
  return entries.sort((a, b) => a.t - b.t);
}

const IMPORTANT_EXACT = new Set([
  "console.error",
  "api.error",
  "api.unreachable",
  "voice.disconnected",
  "events.close",
  "perf.longtask",
  "shell.main-hang.exit",
  "shell.previous-killed",
  "window.recreate",
  "feedback.prompt",
]);

/** Errors, hangs and drops: what the "only errors" filter keeps. */
export const isImportantKind = (kind: string): boolean =>
  IMPORTANT_EXACT.has(kind) ||
  kind.startsWith("error") ||
  kind.startsWith("ui.hang") ||
  kind.includes("device.error") ||
  kind.includes("processing.error");

const SUMMARY_VALUE_MAX = 160;

/** One line of an entry's data: "key: value" pairs without the stack, long values cut. */
export function dataSummary(data: unknown): string {
  if (!isRecord(data)) return "";
  return Object.entries(data)
    .filter(([key, value]) => value !== null && key !== "stack")
    .map(([key, value]) => {
      const text =
        typeof value === "string" ? value : (JSON.stringify(value) ?? "");
      const cut =
        text.length > SUMMARY_VALUE_MAX
          ? `${text.slice(0, SUMMARY_VALUE_MAX)}…`
          : text;
      return `${key}: ${cut}`;
    })
    .join(" · ");
}
