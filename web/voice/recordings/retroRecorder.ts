import { recordingArchive, DIAGNOSTICS_FORMAT } from "./archive";
import { freeFileName, retroFileSafe, utcStamp } from "./fileNames";
import {
  openRetroContext,
  type RetroContext,
  type RetroTapNode,
} from "./retroContext";
import {
  TRACK_FILES,
  type RecordedParticipant,
  type RecordingTrackSpec,
  type RetroArchive,
  type RetroMeta,
  type TrackRole,
} from "./recordingTypes";
import { wavBytes } from "./wav";

const MAX_INCOMING = 3;
const FROZEN_KEEP_MS = 120000;
const DUMP_WAIT_MS = 2000;

interface Tap {
  key: string;
  role: TrackRole;
  participant?: RecordedParticipant;
  trackLabel: string;
  trackSettings: MediaTrackSettings;
  node: RetroTapNode;
  frozenAt: number | null;
}

export interface RetroEnvironment {
  open: () => Promise<RetroContext>;
  now: () => number;
}

const BROWSER: RetroEnvironment = { open: openRetroContext, now: Date.now };

const tapKey = (spec: RecordingTrackSpec) =>
  `${spec.role}:${spec.participant?.identity ?? ""}:${spec.track.id}`;

const sameSource = (tap: Tap, spec: RecordingTrackSpec) =>
  tap.role === spec.role &&
  (tap.participant?.identity ?? "") === (spec.participant?.identity ?? "");

/** The tracks worth keeping: live ones, and of the remote voices only the first three. */
function wantedTracks(tracks: readonly RecordingTrackSpec[]) {
  let incoming = 0;
  return tracks.filter((spec) => {
    if (spec.track.readyState !== "live") return false;
    if (spec.role !== "incoming") return true;
    incoming += 1;
    return incoming <= MAX_INCOMING;
  });
}

const round1 = (value: number) => Math.round(value * 10) / 10;

/**
 * Keeps the last minute of the microphone and of up to three remote voices in memory, so a
 * problem report can carry what happened before its form was opened. Nothing goes to disk.
 */
export class RetroRecorder {
  private context: RetroContext | null = null;
  private readonly taps = new Map<string, Tap>();
  private chain: Promise<void> = Promise.resolve();

  constructor(private readonly env: RetroEnvironment = BROWSER) {}

  /** Any tap still recording. */
  get active(): boolean {
    return [...this.taps.values()].some((tap) => tap.frozenAt === null);
  }

  /** Follows the engine's tracks; calls run one after another. */
  sync(tracks: readonly RecordingTrackSpec[]): Promise<void> {
    const step = this.chain.then(() => this.syncNow(tracks));
    this.chain = step.catch(() => {});
    return step;
  }

  private drop(tap: Tap) {
    tap.node.send("stop");
    tap.node.disconnect();
    this.taps.delete(tap.key);
  }

  private async syncNow(tracks: readonly RecordingTrackSpec[]) {
    const wanted = wantedTracks(tracks);
    const keys = new Set(wanted.map(tapKey));
    const now = this.env.now();
    for (const tap of [...this.taps.values()]) {
      if (tap.frozenAt === null && !keys.has(tap.key)) {
        tap.node.send("freeze");
        tap.node.detachSource();
        tap.frozenAt = now;
      }
      if (tap.frozenAt !== null && now - tap.frozenAt > FROZEN_KEEP_MS)
        this.drop(tap);
    }
    for (const spec of wanted) {
      const key = tapKey(spec);
      if (this.taps.has(key)) continue;
      this.context ??= await this.env.open();
      // A new track of the same person replaces what was kept of the old one.
      for (const tap of [...this.taps.values()])
        if (tap.frozenAt !== null && sameSource(tap, spec)) this.drop(tap);
      this.taps.set(key, {
        key,
        role: spec.role,
        participant: spec.participant,
        trackLabel: spec.track.label,
        trackSettings: spec.track.getSettings?.() ?? {},
        node: this.context.tap(spec.track),
        frozenAt: null,
      });
    }
  }

  /** The last minute as an archive, or null when nothing was kept. */
  async dump(meta: RetroMeta): Promise<RetroArchive | null> {
    await this.chain;
    const context = this.context;
    if (this.taps.size === 0 || !context) return null;
    const taps = [...this.taps.values()];
    const dumps = await Promise.all(
      taps.map((tap) => tap.node.dump(DUMP_WAIT_MS)),
    );
    const now = this.env.now();
    const used = new Set<string>();
    const files: { name: string; data: Uint8Array }[] = [];
    const tracks: Record<string, unknown>[] = [];
    const notes = [
      "Запись задним числом: последние 60 с до открытия формы отчёта.",
      "mic-input — после обработки браузера (эхо, шум, автоусиление), до нашей; сырого микрофона здесь нет.",
    ];
    let longest = 0;
    taps.forEach((tap, index) => {
      const dump = dumps[index];
      if (!dump) return;
      const file =
        tap.role === "incoming"
          ? freeFileName(
              `in-${retroFileSafe(tap.participant?.name || tap.participant?.identity || "")}`,
              used,
            )
          : freeFileName(TRACK_FILES[tap.role].slice(0, -4), used);
      const endedSecAgo =
        tap.frozenAt === null ? 0 : round1((now - tap.frozenAt) / 1000);
      files.push({ name: file, data: wavBytes(dump.samples, dump.sampleRate) });
      longest = Math.max(longest, dump.seconds);
      tracks.push({
        file,
        role: tap.role,
        participant: tap.participant,
        trackLabel: tap.trackLabel,
        trackSettings: tap.trackSettings,
        durationSec: dump.seconds,
        endedSecAgo,
      });
      if (tap.frozenAt !== null)
        notes.push(
          `${file}: дорожка закончилась за ${Math.round(endedSecAgo)} с до отчёта.`,
        );
    });
    if (files.length === 0) return null;
    const startedAt = new Date(now - longest * 1000);
    const json = {
      format: DIAGNOSTICS_FORMAT,
      retro: true,
      startedAt: startedAt.toISOString(),
      durationSec: longest,
      sampleRate: context.sampleRate,
      audioContext: context.info(),
      ...meta,
      tracks,
      notes,
      stats: [],
      speakingLog: [],
    };
    const local = retroFileSafe(meta.local.name || meta.local.identity);
    const name = meta.local.name || meta.local.identity ? local : "me";
    return {
      fileName: `voice-retro-${utcStamp(startedAt)}-${name}.zip`,
      data: recordingArchive(json, files, 0),
      seconds: longest,
    };
  }

  async close(): Promise<void> {
    await this.chain;
    for (const tap of [...this.taps.values()]) this.drop(tap);
    const context = this.context;
    this.context = null;
    await context?.close().catch(() => {});
  }
}
