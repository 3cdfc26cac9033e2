import { appVersion, isDesktop, saveDiagnostics } from "../../core/bridge";
import type { LevelMonitor } from "../levels/levelMonitor";
import {
  RecordingCancelled,
  startDiagnosticRecording,
  type DiagnosticHandle,
} from "../recordings/diagnosticRecording";
import { RetroRecorder } from "../recordings/retroRecorder";
import type {
  RecordingArchive,
  RecordingTrackSpec,
  RetroArchive,
} from "../recordings/recordingTypes";
import type { VoiceRoom } from "../room/voiceRoom";
import type { AudioSettings } from "../settings/audioSettings";
import { captureOptions, type InputMode } from "../settings/roomOptions";
import { isMicProcessor } from "./micProcessorSeam";
import type { DiagnosticsState } from "./voiceState";

export interface RecordingsHost {
  room(): VoiceRoom | null;
  settings(): AudioSettings;
  inputMode(): InputMode;
  deafened(): boolean;
  volumeFor(identity: string): number;
  /** Resolves once pending microphone processing has settled. */
  micSettled(): Promise<void>;
  levels: LevelMonitor;
  log(kind: string, data: Record<string, unknown>): void;
  showError(text: string): void;
  changed(): void;
}

/** The longest recording kept in memory. */
export const MAX_RECORDING_SEC = 120;
const ELAPSED_TICK_MS = 500;
const RETRO_SYNC_MS = 2000;

const errorText = (error: unknown) =>
  error instanceof Error ? error.message : String(error);

/** What the engine hands the recorders: the microphone at two points and every remote voice. */
export function recordingTracks(
  room: VoiceRoom | null,
  volumeFor: (identity: string) => number,
): RecordingTrackSpec[] {
  if (!room || room.state !== "connected") return [];
  const specs: RecordingTrackSpec[] = [];
  const mic = room.local.micTrack();
  if (mic) {
    const processor = mic.processor();
    const processed = isMicProcessor(processor)
      ? processor.processedTrack
      : undefined;
    if (processed)
      specs.push({ role: "mic-input", track: mic.mediaStreamTrack });
    specs.push({
      role: "mic-processed",
      track: processed ?? mic.mediaStreamTrack,
    });
  }
  for (const person of room.remotes())
    for (const publication of person.audio())
      if (publication.subscribed && publication.track)
        specs.push({
          role: "incoming",
          track: publication.track.mediaStreamTrack,
          participant: {
            identity: person.identity,
            name: person.name || person.identity,
            volume: volumeFor(person.identity),
          },
        });
  return specs;
}

/** The engine's diagnostic recording, its recording for a problem report, and the retro recorder. */
export class EngineRecordings {
  readonly diagnostics: DiagnosticsState = { status: "idle", elapsedSec: 0 };
  private handle: DiagnosticHandle | null = null;
  private forReport = false;
  /** A recording's start under way, given up when the room ends. */
  private starting: AbortController | null = null;
  /** Ends the wait of a recording for a problem report: its room is over. */
  private endReportWait: (() => void) | null = null;
  private elapsedTimer: ReturnType<typeof setInterval> | null = null;
  private retro: RetroRecorder | null = null;
  private retroTimer: ReturnType<typeof setInterval> | null = null;

  constructor(private readonly host: RecordingsHost) {}

  private get busy() {
    return this.handle !== null || this.diagnostics.status !== "idle";
  }

  /**
   * Starts a recording of the room as it is now. The room's end gives a start under way up
   * (`roomEnding`), and a recording that came up all the same is stopped at once: nothing
   * records a room that is over.
   */
  private async begin(): Promise<DiagnosticHandle> {
    const room = this.host.room();
    if (!room) throw new Error("нет голосового канала");
    const starting = new AbortController();
    this.starting = starting;
    const over = () => starting.signal.aborted || this.host.room() !== room;
    try {
      await this.host.micSettled();
      const version = await appVersion();
      if (over()) throw new RecordingCancelled();
      const handle = await startDiagnosticRecording(
        {
          room,
          settings: this.host.settings(),
          volumes: this.host.volumeFor,
          inputMode: this.host.inputMode(),
          deafened: this.host.deafened(),
          appVersion: version,
          speakingDetector: this.host.levels,
          platform: isDesktop ? "desktop" : "web",
        },
        starting.signal,
      );
      if (over()) {
        await handle.stop().catch(() => {});
        throw new RecordingCancelled();
      }
      return handle;
    } finally {
      if (this.starting === starting) this.starting = null;
    }
  }

  startDiagnostics = async () => {
    if (!this.host.room() || this.busy || this.forReport) return;
    this.diagnostics.status = "recording";
    this.diagnostics.elapsedSec = 0;
    this.diagnostics.lastSaved = undefined;
    this.host.changed();
    try {
      this.handle = await this.begin();
    } catch (error) {
      this.diagnostics.status = "idle";
      // Left before it was under way: there is nothing to save and nothing went wrong.
      if (!(error instanceof RecordingCancelled))
        this.host.showError(`Не удалось начать запись: ${errorText(error)}`);
      this.host.changed();
      return;
    }
    const started = Date.now();
    this.elapsedTimer = setInterval(() => {
      this.diagnostics.elapsedSec = (Date.now() - started) / 1000;
      if (this.diagnostics.elapsedSec >= MAX_RECORDING_SEC)
        void this.stopDiagnostics();
      this.host.changed();
    }, ELAPSED_TICK_MS);
  };

  stopDiagnostics = async () => {
    const handle = this.handle;
    if (!handle || this.diagnostics.status !== "recording") return;
    this.handle = null;
    if (this.elapsedTimer) clearInterval(this.elapsedTimer);
    this.elapsedTimer = null;
    this.diagnostics.status = "saving";
    this.host.changed();
    try {
      const archive = await handle.stop();
      const path = await saveDiagnostics(archive.fileName, archive.data);
      this.diagnostics.lastSaved = path ?? archive.fileName;
    } catch (error) {
      this.host.showError(`Не удалось сохранить запись: ${errorText(error)}`);
    }
    this.diagnostics.status = "idle";
    this.host.changed();
  };

  recordForReport = async (
    seconds: number,
    signal?: AbortSignal,
  ): Promise<RecordingArchive> => {
    if (!Number.isFinite(seconds) || seconds <= 0)
      throw new Error("Длина записи должна быть больше нуля");
    const span = Math.min(seconds, MAX_RECORDING_SEC);
    if (this.host.room()?.state !== "connected")
      throw new Error("Запись звука работает только в голосовом канале");
    if (this.busy || this.forReport)
      throw new Error("Уже идёт диагностическая запись");
    this.forReport = true;
    try {
      this.host.log("voice.report.recording", { seconds: span });
      const handle = await this.begin();
      // Recorded for the seconds asked, until the user stops, or until the room ends.
      await new Promise<void>((resolve) => {
        const done = () => {
          clearTimeout(timer);
          signal?.removeEventListener("abort", done);
          this.endReportWait = null;
          resolve();
        };
        const timer = setTimeout(done, span * 1000);
        signal?.addEventListener("abort", done);
        this.endReportWait = done;
        if (signal?.aborted) done();
      });
      return await handle.stop();
    } finally {
      this.forReport = false;
    }
  };

  // Retro audio.

  get retroOn() {
    return this.retro !== null;
  }

  syncRetro = () => {
    void this.retro
      ?.sync(recordingTracks(this.host.room(), this.host.volumeFor))
      .catch(() => {});
  };

  setRetro(on: boolean) {
    if (on && !this.retro) {
      this.retro = new RetroRecorder();
      this.syncRetro();
      this.retroTimer = setInterval(this.syncRetro, RETRO_SYNC_MS);
    } else if (!on && this.retro) {
      void this.retro.close();
      this.retro = null;
      if (this.retroTimer) clearInterval(this.retroTimer);
      this.retroTimer = null;
    }
  }

  dumpRetro = async (): Promise<RetroArchive | null> => {
    const room = this.host.room();
    if (!this.retro) return null;
    const settings = this.host.settings();
    return this.retro.dump({
      app: {
        version: await appVersion(),
        platform: isDesktop ? "desktop" : "web",
        userAgent: navigator.userAgent,
      },
      room: room?.name ?? "",
      local: {
        identity: room?.local.identity ?? "",
        name: room?.local.name || room?.local.identity || "",
      },
      settings: {
        audio: settings,
        capture: captureOptions(settings),
        inputMode: this.host.inputMode(),
        deafened: this.host.deafened(),
      },
    });
  };

  /** The room ends: a start under way is given up, a recording for a report ends here. */
  private giveUpRoom() {
    this.starting?.abort();
    this.endReportWait?.();
  }

  /** Leaving or moving the room: a running recording is saved first. */
  async roomEnding() {
    this.giveUpRoom();
    await this.stopDiagnostics();
  }

  /** The room is gone (left, given up): a recording still running is saved as it stands. */
  roomLeft() {
    this.giveUpRoom();
    void this.retro?.sync([]).catch(() => {});
    void this.stopDiagnostics();
  }

  end() {
    this.giveUpRoom();
    this.setRetro(false);
    void this.stopDiagnostics();
  }
}
