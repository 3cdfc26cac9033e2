import { describe, expect, it, vi } from "vitest";
import { saveDiagnostics } from "../../core/bridge";
import { LevelMonitor } from "../levels/levelMonitor";
import {
  RecordingCancelled,
  type DiagnosticHandle,
} from "../recordings/diagnosticRecording";
import type { VoiceRoom } from "../room/voiceRoom";
import { DEFAULT_AUDIO_SETTINGS } from "../settings/audioSettings";
import { EngineRecordings, type RecordingsHost } from "./engineRecordings";

vi.mock("../../core/bridge", () => ({
  appVersion: async () => "0.22.1",
  isDesktop: false,
  saveDiagnostics: vi.fn(async () => null),
}));
const stop = vi.fn(async () => ({
  fileName: "pelk-voice.zip",
  data: new Uint8Array(4),
}));
const start = vi.fn(
  async (_ctx: unknown, _signal?: AbortSignal): Promise<DiagnosticHandle> => ({
    stop,
  }),
);
vi.mock("../recordings/diagnosticRecording", async (importOriginal) => ({
  ...(await importOriginal<
    typeof import("../recordings/diagnosticRecording")
  >()),
  startDiagnosticRecording: (ctx: unknown, signal?: AbortSignal) =>
    start(ctx, signal),
}));

function host(
  room: Partial<VoiceRoom> | null,
  over: Partial<RecordingsHost> = {},
) {
  const log = vi.fn();
  const recordings = new EngineRecordings({
    room: () => room as VoiceRoom | null,
    settings: () => DEFAULT_AUDIO_SETTINGS,
    inputMode: () => "vad",
    deafened: () => false,
    volumeFor: () => 1,
    micSettled: () => Promise.reject(new Error("stop here")),
    levels: new LevelMonitor(() => {}),
    log,
    showError: () => {},
    changed: () => {},
    ...over,
  });
  return { recordings, log };
}

describe("recording for a problem report", () => {
  it.each([
    [Number.NaN, "Длина записи должна быть больше нуля"],
    [Infinity, "Длина записи должна быть больше нуля"],
    [0, "Длина записи должна быть больше нуля"],
    [-5, "Длина записи должна быть больше нуля"],
  ])("%d seconds are refused", async (seconds, text) => {
    const { recordings, log } = host({ state: "connected" });
    await expect(recordings.recordForReport(seconds)).rejects.toThrow(text);
    expect(log).not.toHaveBeenCalled();
  });

  it("asks for at most two minutes, the memory bound", async () => {
    const { recordings, log } = host({ state: "connected" });
    await expect(recordings.recordForReport(500)).rejects.toThrow("stop here");
    expect(log).toHaveBeenCalledWith("voice.report.recording", {
      seconds: 120,
    });
  });

  it("works only in a voice channel", async () => {
    const { recordings } = host({ state: "reconnecting" });
    await expect(recordings.recordForReport(10)).rejects.toThrow(
      "Запись звука работает только в голосовом канале",
    );
  });

  it("a running recording refuses a second one", async () => {
    let settle = () => {};
    const { recordings } = host(
      { state: "connected" },
      {
        micSettled: () => new Promise((resolve) => (settle = () => resolve())),
      },
    );
    const abort = new AbortController();
    const first = recordings.recordForReport(10, abort.signal);
    await expect(recordings.recordForReport(10)).rejects.toThrow(
      "Уже идёт диагностическая запись",
    );
    settle();
    abort.abort();
    await first;
  });
});

describe("the diagnostic recording", () => {
  it("a recording that cannot start says so and is idle again", async () => {
    const showError = vi.fn();
    const { recordings } = host({ state: "connected" }, { showError });
    await recordings.startDiagnostics();
    expect(showError).toHaveBeenCalledWith(
      "Не удалось начать запись: stop here",
    );
    expect(recordings.diagnostics.status).toBe("idle");
  });

  it.each([
    ["the room is given up", (r: EngineRecordings) => r.roomLeft()],
    ["the engine ends on sign-out", (r: EngineRecordings) => r.end()],
  ])("a recording running when %s is saved", async (_, ending) => {
    stop.mockClear();
    vi.mocked(saveDiagnostics).mockClear();
    const { recordings } = host(
      { state: "connected" },
      { micSettled: async () => {} },
    );
    await recordings.startDiagnostics();
    expect(recordings.diagnostics.status).toBe("recording");
    ending(recordings);
    await vi.waitFor(() => expect(recordings.diagnostics.status).toBe("idle"));
    expect(stop).toHaveBeenCalledOnce();
    expect(saveDiagnostics).toHaveBeenCalledWith(
      "pelk-voice.zip",
      new Uint8Array(4),
    );
    expect(recordings.diagnostics.lastSaved).toBe("pelk-voice.zip");
  });

  it("without a room nothing starts", async () => {
    const { recordings } = host(null);
    await recordings.startDiagnostics();
    expect(recordings.diagnostics.status).toBe("idle");
  });
});

/** A start held inside the recorder until the test lets it come up, as the real one waits. */
function heldStart() {
  let comeUp = () => {};
  start.mockImplementationOnce(
    (_ctx, signal) =>
      new Promise((resolve, reject) => {
        signal?.addEventListener("abort", () =>
          reject(new RecordingCancelled()),
        );
        comeUp = () => resolve({ stop });
      }),
  );
  return () => comeUp();
}

/** A start that comes up although the room ended while it opened the capture. */
function lateStart() {
  let comeUp = () => {};
  start.mockImplementationOnce(
    () => new Promise((resolve) => (comeUp = () => resolve({ stop }))),
  );
  return () => comeUp();
}

describe("a recording started just before its room ends", () => {
  const endings = [
    ["the user leaves", (r: EngineRecordings) => void r.roomEnding()],
    ["the room is given up", (r: EngineRecordings) => r.roomLeft()],
    ["the engine ends on sign-out", (r: EngineRecordings) => r.end()],
  ] as const;
  const moments = [
    ["while the microphone settles", () => () => {}],
    ["while the recorder opens its capture", heldStart],
    ["as the recorder comes up", lateStart],
  ] as const;

  for (const [moment, hold] of moments)
    it.each(endings)(
      `${moment}, when %s, is given up: nothing keeps recording, nothing is saved, nothing is said`,
      async (_, ending) => {
        stop.mockClear();
        start.mockClear();
        vi.mocked(saveDiagnostics).mockClear();
        const showError = vi.fn();
        let settle = () => {};
        const { recordings } = host(
          { state: "connected" },
          {
            showError,
            micSettled: () =>
              new Promise((resolve) => (settle = () => resolve())),
          },
        );
        const comeUp = hold();
        const starting = recordings.startDiagnostics();
        const inRecorder = hold !== moments[0][1];
        if (inRecorder) {
          settle();
          await vi.waitFor(() => expect(start).toHaveBeenCalled());
        }
        ending(recordings);
        settle();
        comeUp();
        await starting;
        expect(recordings.diagnostics.status).toBe("idle");
        expect(showError).not.toHaveBeenCalled();
        expect(saveDiagnostics).not.toHaveBeenCalled();
        // The recorder was told to give up, or what came up was stopped at once.
        if (inRecorder) {
          const signal = start.mock.calls[0][1];
          expect(signal?.aborted).toBe(true);
        } else expect(start).not.toHaveBeenCalled();
        expect(stop).toHaveBeenCalledTimes(hold === lateStart ? 1 : 0);
      },
    );

  it("a recording for a problem report ends with its room and answers what it has", async () => {
    stop.mockClear();
    const { recordings } = host(
      { state: "connected" },
      { micSettled: async () => {} },
    );
    const recording = recordings.recordForReport(30);
    await vi.waitFor(() => expect(start).toHaveBeenCalled());
    // Under way: the recorder came up and the seconds run.
    await new Promise((resolve) => setTimeout(resolve, 0));
    void recordings.roomEnding();
    await expect(recording).resolves.toEqual({
      fileName: "pelk-voice.zip",
      data: new Uint8Array(4),
    });
    expect(stop).toHaveBeenCalledOnce();
  });

  it("a recording for a problem report whose room ends while it starts says so", async () => {
    const { recordings } = host(
      { state: "connected" },
      { micSettled: async () => {} },
    );
    heldStart();
    const recording = recordings.recordForReport(30);
    await vi.waitFor(() => expect(start).toHaveBeenCalled());
    recordings.roomLeft();
    await expect(recording).rejects.toThrow(
      "Запись прервалась вместе с голосовым каналом.",
    );
  });
});
