import { isMicProcessor } from "../engine/micProcessorSeam";
import type { SpeakingChange } from "../levels/levelMonitor";
import type { LocalMicTrack, VoiceRoom } from "../room/voiceRoom";
import type { AudioSettings } from "../settings/audioSettings";
import {
  captureOptions,
  publishOptions,
  type InputMode,
} from "../settings/roomOptions";
import { DIAGNOSTICS_FORMAT, recordingArchive } from "./archive";
import { freeFileName, localStamp, transliterateName } from "./fileNames";
import { filteredStats } from "./filteredStats";
import {
  TRACK_FILES,
  type RecordingArchive,
  type TrackRole,
} from "./recordingTypes";
import { startSpeakingLog } from "./speakingLog";
import { TrackTap } from "./trackTap";
import { int16FromBlocks, wavBytes } from "./wav";

export interface DiagnosticContext {
  room: VoiceRoom;
  settings: AudioSettings;
  volumes: (identity: string) => number;
  inputMode: InputMode;
  deafened: boolean;
  appVersion: string;
  speakingDetector: {
    subscribe(listener: (change: SpeakingChange) => void): () => void;
  };
  platform: "desktop" | "web";
}

export interface DiagnosticHandle {
  stop(): Promise<RecordingArchive>;
}

const RAW_WAIT_MS = 1500;
const STATS_PERIOD_MS = 1000;

type Processing = Pick<
  MediaTrackSettings,
  "echoCancellation" | "noiseSuppression" | "autoGainControl"
> | null;

function processingOf(mic: LocalMicTrack | undefined): Processing {
  if (!mic) return null;
  const { echoCancellation, noiseSuppression, autoGainControl } =
    mic.mediaStreamTrack.getSettings();
  return { echoCancellation, noiseSuppression, autoGainControl };
}

const sameProcessing = (a: Processing, b: Processing) =>
  JSON.stringify(a) === JSON.stringify(b);

const errorText = (error: unknown) =>
  error instanceof Error ? error.message : String(error);

async function openRawCapture(room: VoiceRoom): Promise<MediaStreamTrack> {
  const device = room.activeDevice("audioinput");
  const stream = await navigator.mediaDevices.getUserMedia({
    audio: {
      echoCancellation: false,
      noiseSuppression: false,
      autoGainControl: false,
      channelCount: 1,
      ...(device && device !== "default"
        ? { deviceId: { exact: device } }
        : {}),
    },
  });
  return stream.getAudioTracks()[0];
}

/** Raised when the room ended while the recording was still being started. */
export class RecordingCancelled extends Error {
  constructor() {
    super("Запись прервалась вместе с голосовым каналом.");
  }
}

/** Waits, or gives up at once when the signal fires. */
function pause(ms: number, signal?: AbortSignal) {
  return new Promise<void>((resolve, reject) => {
    const timer = setTimeout(done, ms);
    signal?.addEventListener("abort", done);
    function done() {
      clearTimeout(timer);
      signal?.removeEventListener("abort", done);
      if (signal?.aborted) reject(new RecordingCancelled());
      else resolve();
    }
    if (signal?.aborted) done();
  });
}

/**
 * Records the microphone at three points and every remote voice without compression, with
 * statistics every second and who spoke when, until stopped. `signal` gives the start up
 * (the room ended meanwhile); a start that fails or is given up releases what it opened.
 */
export async function startDiagnosticRecording(
  ctx: DiagnosticContext,
  signal?: AbortSignal,
): Promise<DiagnosticHandle> {
  const { room } = ctx;
  const startedAt = new Date();
  const context = new AudioContext({ sampleRate: 48000 });
  const taps: TrackTap[] = [];
  let raw: MediaStreamTrack | null = null;
  const release = () => {
    for (const one of taps) one.disconnect();
    raw?.stop();
    return context.close().catch(() => {});
  };
  const stillWanted = () => {
    if (signal?.aborted) throw new RecordingCancelled();
  };
  try {
    await context.resume().catch(() => {});
    stillWanted();
    const sink = context.createGain();
    sink.gain.value = 0;
    sink.connect(context.destination);
    const notes: string[] = [];
    const tap = (
      track: MediaStreamTrack,
      role: TrackRole,
      participant?: TrackTap["participant"],
    ) => taps.push(new TrackTap(context, sink, track, role, participant));

    const mic = room.local.micTrack();
    const processor = mic?.processor();
    const processed = isMicProcessor(processor)
      ? processor.processedTrack
      : undefined;
    const outgoing =
      mic && !mic.isMuted ? (processed ?? mic.mediaStreamTrack) : null;
    if (mic && processed) tap(mic.mediaStreamTrack, "mic-input");

    const mainBefore = processingOf(mic);
    const clock = performance.now();
    if (mic) await pause(RAW_WAIT_MS, signal);
    try {
      raw = await openRawCapture(room);
      stillWanted();
      tap(raw, "mic-raw");
    } catch (error) {
      if (error instanceof RecordingCancelled) throw error;
      notes.push(`Сырой микрофон не записан: ${errorText(error)}`);
    }
    const rawOpenedAtSec = (performance.now() - clock) / 1000;
    const mainAfterRaw = processingOf(mic);
    const changedByRaw = !sameProcessing(mainBefore, mainAfterRaw);
    if (changedByRaw)
      notes.push(
        `Внимание: после захвата сырого микрофона изменилась обработка основного: ${JSON.stringify(mainBefore)} → ${JSON.stringify(mainAfterRaw)}. Запись могла повлиять на звук, который слышат собеседники.`,
      );

    if (outgoing) tap(outgoing, "mic-processed");
    else
      notes.push(
        "Микрофон не опубликован (режим рации без нажатий или выключен) — mic-processed не записан.",
      );

    const remotes = room.remotes().flatMap((person) =>
      person
        .audio()
        .filter((publication) => publication.subscribed && publication.track)
        .map((publication) => ({ person, track: publication.track! })),
    );
    for (const { person, track } of remotes)
      tap(track.mediaStreamTrack, "incoming", {
        identity: person.identity,
        name: person.name || person.identity,
        volume: ctx.volumes(person.identity),
      });
    if (remotes.length === 0)
      notes.push("В комнате нет собеседников со звуком.");

    const speaking = startSpeakingLog(room, ctx.speakingDetector);
    const stats: unknown[] = [];
    const sampleStats = async () => {
      const t = Math.round((Date.now() - startedAt.getTime()) / 100) / 10;
      const remote: Record<string, unknown> = {};
      for (const { person, track } of remotes)
        remote[person.identity] = filteredStats(
          await track.statsReport().catch(() => undefined),
        );
      stats.push({
        t,
        local: filteredStats(await mic?.statsReport().catch(() => undefined)),
        remote,
      });
    };
    void sampleStats();
    const timer = setInterval(() => void sampleStats(), STATS_PERIOD_MS);

    return {
      async stop() {
        clearInterval(timer);
        speaking.stop();
        await sampleStats();
        const endedAt = new Date();
        for (const one of taps) one.disconnect();
        const mainAtEnd = processingOf(mic);
        if (!changedByRaw && !sameProcessing(mainBefore, mainAtEnd))
          notes.push(
            `Внимание: к концу записи изменилась обработка основного микрофона: ${JSON.stringify(mainBefore)} → ${JSON.stringify(mainAtEnd)}.`,
          );
        raw?.stop();
        const sampleRate = context.sampleRate;
        await context.close().catch(() => {});

        const used = new Set<string>();
        const starts = taps
          .map((one) => one.firstBlockTime)
          .filter((time): time is number => time !== null);
        const earliest = starts.length > 0 ? Math.min(...starts) : null;
        const files = taps.map((one) => {
          const file =
            one.role === "incoming"
              ? freeFileName(
                  `in-${transliterateName(one.participant?.name ?? "", "participant")}`,
                  used,
                )
              : freeFileName(TRACK_FILES[one.role].slice(0, -4), used);
          return { one, file, samples: int16FromBlocks(one.blocks) };
        });
        const publish = publishOptions(ctx.settings);
        const json = {
          format: DIAGNOSTICS_FORMAT,
          app: {
            version: ctx.appVersion,
            platform: ctx.platform,
            userAgent: navigator.userAgent,
          },
          startedAt: startedAt.toISOString(),
          durationSec: (endedAt.getTime() - startedAt.getTime()) / 1000,
          sampleRate,
          room: room.name,
          local: {
            identity: room.local.identity,
            name: room.local.name || room.local.identity,
          },
          settings: {
            audio: ctx.settings,
            capture: captureOptions(ctx.settings),
            publish: {
              maxBitrateKbps: (publish.audioPreset.maxBitrate ?? 0) / 1000,
              dtx: publish.dtx,
              red: publish.red,
              forceStereo: publish.forceStereo,
            },
            inputMode: ctx.inputMode,
            deafened: ctx.deafened,
            inputDevice:
              raw?.label ||
              mic?.mediaStreamTrack.label ||
              room.activeDevice("audioinput") ||
              null,
          },
          tracks: files.map(({ one, file, samples }) => ({
            file,
            role: one.role,
            participant: one.participant,
            trackLabel: one.trackLabel,
            trackSettings: one.trackSettings,
            durationSec: samples.length / sampleRate,
            startOffsetSec:
              one.firstBlockTime === null || earliest === null
                ? null
                : one.firstBlockTime - earliest,
          })),
          notes,
          secondCapture: {
            mainBefore,
            mainAfterRaw,
            mainAtEnd,
            rawOpenedAtSec,
          },
          speakingLog: speaking.entries,
          stats,
        };
        const name = transliterateName(room.local.name || "", "me");
        return {
          fileName: `voice-diag-${localStamp(startedAt)}-${name}.zip`,
          data: recordingArchive(
            json,
            files.map(({ file, samples }) => ({
              name: file,
              data: wavBytes(samples, sampleRate),
            })),
            6,
          ),
        };
      },
    };
  } catch (error) {
    await release();
    throw error;
  }
}
