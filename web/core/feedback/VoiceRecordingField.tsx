import { useEffect, useRef, useState } from "react";
import { toast } from "../../kit";
import { fileSizeText } from "./fileSizeText";
import type { Recording } from "./feedbackTypes";
import type { FeedbackRecorder } from "./recorderTypes";

const SECONDS = 30;
const TICK_MS = 250;

interface VoiceRecordingFieldProps {
  recorder: FeedbackRecorder;
  value: Recording | null;
  onChange: (value: Recording | null) => void;
}

/** Records the microphone and the room for 30 seconds while the user repeats the problem. */
export function VoiceRecordingField({
  recorder,
  value,
  onChange,
}: VoiceRecordingFieldProps) {
  const [left, setLeft] = useState<number | null>(null);
  const running = useRef<AbortController | null>(null);

  // Leaving the form must not leave the microphone recording; what was cut short there
  // belongs to a field the user no longer sees, so it is dropped.
  useEffect(
    () => () => {
      const cut = running.current;
      running.current = null;
      cut?.abort();
    },
    [],
  );

  if (!recorder.available)
    return (
      <p className="hint">
        Запись звука работает в голосовом канале. Пинг, потери и уровень
        микрофона за последние 10 минут приложим и без неё.
      </p>
    );

  const start = async () => {
    const abort = new AbortController();
    running.current = abort;
    const started = Date.now();
    setLeft(SECONDS);
    const timer = setInterval(
      () =>
        setLeft(
          Math.max(0, SECONDS - Math.floor((Date.now() - started) / 1000)),
        ),
      TICK_MS,
    );
    // Stopping keeps what was recorded so far; after leaving the form the outcome is
    // nobody's.
    const current = () => running.current === abort;
    try {
      const recording = await recorder.record(SECONDS, abort.signal);
      if (current()) onChange(recording);
    } catch (error) {
      if (current())
        toast(
          error instanceof Error && error.message
            ? error.message
            : "Не получилось записать звук",
          { kind: "error" },
        );
    } finally {
      clearInterval(timer);
      if (current()) {
        running.current = null;
        setLeft(null);
      }
    }
  };

  return (
    <div className="feedback-recording">
      {left !== null ? (
        <div className="feedback-row">
          <span>
            Идёт запись: осталось {left} с. Повторите проблему, если получится.
          </span>
          <button
            type="button"
            className="button"
            onClick={() => running.current?.abort()}
          >
            Остановить
          </button>
        </div>
      ) : value ? (
        <div className="feedback-row">
          <span>Звук записан: {fileSizeText(value.data.length)}</span>
          <button
            type="button"
            className="link-button"
            onClick={() => onChange(null)}
          >
            Убрать
          </button>
        </div>
      ) : (
        <button type="button" className="button" onClick={() => void start()}>
          Записать звук, 30 с
        </button>
      )}
      <p className="hint">
        Запишем ваш микрофон до и после обработки и то, что вы слышите от
        собеседников. В записи будут их голоса: предупредите их.
      </p>
    </div>
  );
}
