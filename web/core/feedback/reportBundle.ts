import { zipSync, type Zippable } from "fflate";
import { recentEvents } from "../journal/journal";
import { recentServerEvents } from "../journal/serverEvents";
import type { FeedbackCategoryId } from "./categories";
import { EntryNames } from "./entryNames";
import {
  FEEDBACK_FORMAT,
  type FeedbackInput,
  type FeedbackSources,
  type ReportBundle,
} from "./feedbackTypes";
import { redactJournalText, redactValue } from "./redact";
import {
  healthProbe,
  osFromUserAgent,
  systemInfo,
  timeZone,
  type HealthProbe,
} from "./systemInfo";

export const MAX_ATTACHMENTS = 3;
export const MAX_ATTACHMENT_BYTES = 10485760;

const DEFLATE = { level: 6 } as const;
// Recordings and attachments are compressed media already: deflating them again costs time
// and saves nothing.
const STORED = { level: 0 } as const;

interface Entry {
  name: string;
  data: Uint8Array;
  stored: boolean;
}

const VOICE_SNAPSHOT: ReadonlySet<FeedbackCategoryId> = new Set([
  "voice",
  "hotkeys",
  "freeze",
]);
const SERVER_EVENTS: ReadonlySet<FeedbackCategoryId> = new Set([
  "connect",
  "chat",
]);

const utf8 = (text: string) => new TextEncoder().encode(text);
const json = (value: unknown) =>
  utf8(JSON.stringify(redactValue(value), null, 2));

const failureText = (error: unknown) =>
  error instanceof Error ? error.message : String(error);

async function voiceSnapshot(sources: FeedbackSources): Promise<unknown> {
  try {
    return await sources.voice();
  } catch (error) {
    return { error: failureText(error) };
  }
}

const isConnected = (snapshot: unknown) =>
  typeof snapshot === "object" &&
  snapshot !== null &&
  (snapshot as { connected?: unknown }).connected === true;

// Journal kinds such as "ui.hang" and "ui.hang.restart" mean the window stopped answering.
const HANG_RECORD = /"kind"\s*:\s*"ui\.hang/;

/**
 * Packs a problem report: the report itself last, and before it, by category and only with
 * diagnostics, the journals, the voice state, the hotkeys, the socket's event types and a
 * live check of the service; then recordings and up to three attached files.
 */
export async function buildReportBundle(
  input: FeedbackInput,
  sources: FeedbackSources,
): Promise<ReportBundle> {
  const { category, diagnostics } = input;
  const entries: Entry[] = [];
  const add = (name: string, data: Uint8Array, stored = false) =>
    entries.push({ name, data, stored });
  const ua = navigator.userAgent;
  const summary: Record<string, unknown> = {
    os: osFromUserAgent(ua),
    timeZone: timeZone(),
  };
  const location = sources.location();
  const eventsConnected = sources.eventsConnected();
  let probe: HealthProbe | null = null;

  if (diagnostics) {
    summary.location = location;
    summary.eventsConnected = eventsConnected;
    if (sources.previousRun) summary.previousRunCrashed = true;
    add("events.json", json((sources.events ?? recentEvents)()));
    const shellText = await sources.shellJournal().catch(() => null);
    if (shellText !== null) {
      if (HANG_RECORD.test(shellText)) summary.uiHangInJournal = true;
      add("journal-desktop.log", utf8(redactJournalText(shellText)));
    }
    if (VOICE_SNAPSHOT.has(category)) {
      const snapshot = await voiceSnapshot(sources);
      if (snapshot !== undefined && snapshot !== null) {
        summary.inVoice = isConnected(snapshot);
        add("voice.json", json(snapshot));
      }
    }
    const metrics = category === "voice" ? sources.voiceMetrics?.() : [];
    if (metrics && metrics.length > 0) add("voice-metrics.json", json(metrics));
    if (category === "hotkeys") add("hotkeys.json", json(sources.hotkeys()));
    if (SERVER_EVENTS.has(category))
      add(
        "server-events.json",
        json((sources.serverEvents ?? recentServerEvents)()),
      );
    if (category === "connect") {
      probe = await healthProbe(sources.apiBase);
      summary.apiReachable = probe.ok;
    }
  }

  const names = new EntryNames();
  if (input.voiceRecording) {
    summary.voiceRecording = true;
    const { fileName, data } = input.voiceRecording;
    add(names.take("voice", fileName), data, true);
  }
  if (input.retroRecording) {
    summary.retroAudioSec = Math.round(input.retroRecording.seconds);
    const { fileName, data } = input.retroRecording;
    add(names.take("voice", fileName), data, true);
  }
  const files = input.attachments
    .slice(0, MAX_ATTACHMENTS)
    .filter((file) => file.size <= MAX_ATTACHMENT_BYTES);
  if (files.length > 0) summary.attachments = files.length;
  for (const file of files)
    add(
      names.take("attachments", file.name),
      new Uint8Array(await file.arrayBuffer()),
      true,
    );

  const report = {
    format: FEEDBACK_FORMAT,
    category,
    description: input.description.trim(),
    happened: input.happened,
    createdAt: new Date().toISOString(),
    app: { version: sources.appVersion, platform: sources.platform },
    user: sources.user,
    summary,
    ...(diagnostics && {
      general: systemInfo({
        apiBase: sources.apiBase,
        eventsConnected,
        location,
        previousRun: sources.previousRun,
      }),
    }),
    ...(probe && { probe }),
  };
  add("report.json", json(report));

  // The entries keep their order: names are never integer-like keys.
  const archive: Zippable = {};
  for (const e of entries)
    archive[e.name] = [e.data, e.stored ? STORED : DEFLATE];
  const zipped = zipSync(archive);
  return {
    blob: new Blob([zipped as BlobPart], { type: "application/zip" }),
    files: entries.map((e) => ({ name: e.name, size: e.data.length })),
  };
}
