import { useState } from "react";
import { Checkbox, Spinner } from "../../kit";
import { fileSizeText } from "./fileSizeText";
import type { FeedbackRetro, RetroRecording } from "./recorderTypes";

interface RetroAudioFieldProps {
  retro: FeedbackRetro;
  /** The dump taken at opening: undefined while it is pending, null when there is none. */
  value: RetroRecording | null | undefined;
  attach: boolean;
  onAttach: (attach: boolean) => void;
}

/** Offers the minute of audio before the form opened, or explains how to keep one. */
export function RetroAudioField({
  retro,
  value,
  attach,
  onAttach,
}: RetroAudioFieldProps) {
  const [enabledNow, setEnabledNow] = useState(false);

  if (!retro.enabled)
    return enabledNow ? (
      <p className="hint">
        Включено. Если проблема повторится, сразу жмите «Сообщить о проблеме»:
        последняя минута звука попадёт в отчёт.
      </p>
    ) : (
      <div>
        <p className="hint">
          Проблема уже прошла? Включите запись задним числом: pelk будет помнить
          последние 60 с звука, и в следующий раз их можно приложить к отчёту.
          На задержку не влияет.
        </p>
        <button
          type="button"
          className="link-button"
          onClick={() => {
            retro.onEnable();
            setEnabledNow(true);
          }}
        >
          Включить запись задним числом
        </button>
      </div>
    );
  if (value === undefined) return <Spinner label="Готовим запись" />;
  if (value === null)
    return (
      <p className="hint">
        Записи задним числом пока нет: она копится, пока вы в голосовом канале.
      </p>
    );
  return (
    <Checkbox checked={attach} onChange={onAttach}>
      Приложить последние {Math.round(value.seconds)} с звука до открытия формы
      ({fileSizeText(value.data.length)})
    </Checkbox>
  );
}
