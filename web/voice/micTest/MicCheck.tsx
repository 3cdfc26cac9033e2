import { useEffect, useRef, useState } from "react";
import { Icon, Spinner } from "../../kit";
import { isDesktop } from "../../core/bridge";
import type { VoiceEngine } from "../engine/voiceEngineTypes";
import { useDeepFilterAvailable } from "../mic/useDeepFilterAvailable";
import type { AudioSettings } from "../settings/audioSettings";
import type { InputMode } from "../settings/roomOptions";
import { fallingLevel, meterPercent } from "../views/meterScale";
import { analyzeMicCheck } from "./analyzeMicCheck";
import { AdviceList } from "./AdviceList";
import { micCheckAdvice } from "./micCheckAdvice";
import { micTestErrorText } from "./micTestErrorText";
import {
  MIC_TEST_MIN_SPEECH_S,
  MIC_TEST_READY_S,
  MIC_TEST_SILENCE_S,
  MIC_TEST_SPEECH_S,
  type MicCheckAnalysis,
  type MicTestPhase,
  type MicTestRecording,
} from "./micTestTypes";
import { playSamples, type Playback } from "./playSamples";
import { recordMicTest } from "./recordMicTest";
import { voiceStateAdvice } from "./voiceStateAdvice";
import "./micCheck.css";

type CheckVoice = Pick<
  VoiceEngine,
  "state" | "toggleDeafen" | "refreshDevices" | "setAudioSettings"
>;

interface MicCheckProps {
  voice: CheckVoice;
  onDone?: (analysis: MicCheckAnalysis) => void;
  intro?: string;
}

interface Setup {
  settings: AudioSettings;
  inputMode: InputMode;
  deviceId: string;
}

interface Running {
  phase: MicTestPhase;
  levelDb: number;
  progress: number;
  speechSince: number | null;
}

interface Result {
  analysis: MicCheckAnalysis;
  recording: MicTestRecording;
  setup: Setup;
}

const PHASE_SECONDS: Record<MicTestPhase, number> = {
  preparing: 0,
  silence: MIC_TEST_SILENCE_S,
  ready: MIC_TEST_READY_S,
  speech: MIC_TEST_SPEECH_S,
};

const INTRO =
  "Помолчите пару секунд, потом скажите несколько фраз. Услышите себя так, как вас слышат в канале.";

const setupOf = (voice: CheckVoice): Setup => ({
  settings: voice.state.audioSettings,
  inputMode: voice.state.inputMode,
  deviceId: voice.state.activeInputDevice,
});

const sameSetup = (a: Setup, b: Setup) =>
  a.inputMode === b.inputMode &&
  a.deviceId === b.deviceId &&
  JSON.stringify(a.settings) === JSON.stringify(b.settings);

function secondsLeft(running: Running): number {
  const total = PHASE_SECONDS[running.phase];
  return Math.max(1, Math.ceil(total * (1 - running.progress)));
}

function runningHead(running: Running) {
  switch (running.phase) {
    case "preparing":
      return (
        <>
          <Spinner size={16} /> Включаем микрофон и обработку…
        </>
      );
    case "silence":
      return `Помолчите, слушаем фон · ${secondsLeft(running)} с`;
    case "ready":
      return "Приготовьтесь… сейчас говорите";
    default:
      return `Говорите как обычно · ${secondsLeft(running)} с`;
  }
}

/** The microphone test: records a pause and speech, gives advice and plays the speech back. */
export function MicCheck({ voice, onDone, intro = INTRO }: MicCheckProps) {
  const [running, setRunning] = useState<Running | null>(null);
  const [result, setResult] = useState<Result | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [playing, setPlaying] = useState(false);
  const [muted, setMuted] = useState(false);
  const [now, setNow] = useState(0);
  const voiceRef = useRef(voice);
  voiceRef.current = voice;
  const abort = useRef<AbortController | null>(null);
  const finish = useRef<AbortController | null>(null);
  const playback = useRef<Playback | null>(null);
  const deafenedByTest = useRef(false);
  const maxAvailable = useDeepFilterAvailable();

  // The channel's sound comes back by state: someone who un-deafened or left meanwhile
  // must not be deafened by a toggle.
  const restoreSound = () => {
    if (!deafenedByTest.current) return;
    deafenedByTest.current = false;
    setMuted(false);
    const { state } = voiceRef.current;
    if (state.connectionState === "connected" && state.deafened)
      void voiceRef.current.toggleDeafen();
  };

  const stopPlayback = () => {
    playback.current?.stop();
    playback.current = null;
    setPlaying(false);
  };

  const play = (recording: MicTestRecording) => {
    stopPlayback();
    setPlaying(true);
    playback.current = playSamples(
      recording.speech,
      recording.sampleRate,
      () => {
        playback.current = null;
        setPlaying(false);
        restoreSound();
      },
    );
  };

  useEffect(() => {
    void voiceRef.current.refreshDevices(false);
    return () => {
      abort.current?.abort();
      stopPlayback();
      restoreSound();
    };
    // Only mount and unmount: the ref carries the current engine.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  useEffect(() => {
    if (running?.phase !== "speech") return;
    const timer = setInterval(() => setNow(performance.now()), 250);
    return () => clearInterval(timer);
  }, [running?.phase]);

  const start = async () => {
    stopPlayback();
    abort.current?.abort();
    const controller = new AbortController();
    const finisher = new AbortController();
    abort.current = controller;
    finish.current = finisher;
    const setup = setupOf(voice);
    setError(null);
    setResult(null);
    setRunning({
      phase: "preparing",
      levelDb: -80,
      progress: 0,
      speechSince: null,
    });
    const { state } = voice;
    if (state.connectionState === "connected" && !state.deafened) {
      deafenedByTest.current = true;
      setMuted(true);
      await voice.toggleDeafen();
    }
    try {
      const recording = await recordMicTest({
        deviceId: setup.deviceId,
        settings: setup.settings,
        inputMode: setup.inputMode,
        signal: controller.signal,
        finish: finisher.signal,
        onPhase: (phase) => {
          if (phase === "silence") void voiceRef.current.refreshDevices(false);
          setRunning(
            (r) =>
              r && {
                ...r,
                phase,
                progress: 0,
                speechSince: phase === "speech" ? performance.now() : null,
              },
          );
        },
        onLevel: (levelDb, progress) =>
          setRunning(
            (r) =>
              r && {
                ...r,
                levelDb: fallingLevel(levelDb, r.levelDb),
                progress,
              },
          ),
      });
      if (abort.current !== controller) return;
      const analysis = analyzeMicCheck(recording);
      setRunning(null);
      setResult({ analysis, recording, setup });
      onDone?.(analysis);
      if (!analysis.dead && analysis.speechDb !== null) play(recording);
      else restoreSound();
    } catch (failure) {
      if (abort.current !== controller) return;
      setRunning(null);
      if (!controller.signal.aborted) setError(micTestErrorText(failure));
      restoreSound();
    }
  };

  const cancel = () => {
    abort.current?.abort();
    abort.current = null;
    setRunning(null);
    restoreSound();
  };

  if (running) {
    const speechFor =
      running.speechSince === null ? 0 : (now - running.speechSince) / 1000;
    const bar =
      running.phase === "preparing" || running.phase === "ready"
        ? 0
        : meterPercent(running.levelDb, 70);
    return (
      <section className="mic-check" aria-label="Проверка микрофона">
        <div className="mic-check-status" role="status">
          {runningHead(running)}
        </div>
        <div
          className={
            running.phase === "speech"
              ? "mic-check-meter is-speech"
              : "mic-check-meter"
          }
        >
          <div className="mic-check-bar" style={{ width: `${bar}%` }} />
        </div>
        <div
          className={
            running.phase === "preparing"
              ? "mic-check-progress is-indeterminate"
              : "mic-check-progress"
          }
        >
          <div style={{ width: `${running.progress * 100}%` }} />
        </div>
        <p className="hint">
          {running.phase === "ready" || running.phase === "speech"
            ? "Например: «Раз, два, проверка. Двое на B, иду в обход, прикройте»."
            : "Не говорите и не печатайте: так мы услышим, что слышно в паузах."}
        </p>
        {muted && (
          <p className="hint">
            Звук в канале выключен на время проверки, потом включим.
          </p>
        )}
        <div className="mic-check-actions">
          {running.phase === "speech" && (
            <button
              type="button"
              className="button button-small"
              disabled={speechFor < MIC_TEST_MIN_SPEECH_S}
              onClick={() => finish.current?.abort()}
            >
              Закончить
            </button>
          )}
          <button
            type="button"
            className="button button-small"
            onClick={cancel}
          >
            Отменить
          </button>
        </div>
      </section>
    );
  }

  const stateAdvice = voiceStateAdvice(voice, muted);
  const changed = result !== null && !sameSetup(result.setup, setupOf(voice));
  const heard =
    result !== null &&
    !result.analysis.dead &&
    result.analysis.speechDb !== null;
  return (
    <section className="mic-check" aria-label="Проверка микрофона">
      {stateAdvice.length > 0 && <AdviceList items={stateAdvice} />}
      {result ? (
        <>
          <div className="mic-check-head">
            <span className="field-label">Как вас слышат</span>
            {heard &&
              (playing ? (
                <button
                  type="button"
                  className="button button-small"
                  onClick={stopPlayback}
                >
                  Остановить
                </button>
              ) : (
                <button
                  type="button"
                  className="button button-small"
                  onClick={() => play(result.recording)}
                >
                  Послушать
                </button>
              ))}
            <button
              type="button"
              className="button button-small"
              onClick={() => void start()}
            >
              <Icon name="refresh" size={14} /> Ещё раз
            </button>
          </div>
          <AdviceList
            items={micCheckAdvice(result.analysis, {
              settings: result.setup.settings,
              inputMode: result.setup.inputMode,
              desktop: isDesktop,
              maxAvailable: maxAvailable === true,
              denoiserFailure: result.recording.denoiserFailure,
            })}
            fixDisabled={voice.state.diagnostics.status !== "idle"}
            onFix={
              changed
                ? undefined
                : (patch) =>
                    void voice.setAudioSettings({
                      ...voice.state.audioSettings,
                      ...patch,
                    })
            }
          />
          {changed && (
            <p className="hint mic-check-changed">
              Настройки изменились. Нажмите «Ещё раз», чтобы услышать, как
              теперь.
            </p>
          )}
          <p className="hint">Микрофон: {result.recording.deviceLabel}</p>
        </>
      ) : (
        <>
          <button
            type="button"
            className="button mic-check-start"
            onClick={() => void start()}
          >
            <Icon name="mic" size={16} /> Проверить микрофон
          </button>
          {error ? (
            <p className="error" role="alert">
              {error}
            </p>
          ) : (
            <p className="hint">{intro}</p>
          )}
        </>
      )}
    </section>
  );
}
