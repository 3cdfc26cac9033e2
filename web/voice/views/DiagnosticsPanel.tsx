import { Checkbox, InfoTip } from "../../kit";
import type { DiagnosticsState } from "../engine/voiceState";

export const RETRO_SECONDS = 60;

interface DiagnosticsPanelProps {
  diagnostics: DiagnosticsState;
  onStart: () => void;
  onStop: () => void;
  retroAudio: boolean;
  onRetroAudio?: (on: boolean) => void;
}

const TIP =
  "Пишет без сжатия ваш микрофон в трёх точках (сырой, после браузера, после нашей обработки) и звук каждого собеседника, плюс статистику кодека и сети. До 2 минут; качество и обработку во время записи менять нельзя.";
const RETRO_TIP =
  "Пока вы в голосе, pelk держит в памяти последнюю минуту: ваш микрофон до и после обработки и звук собеседников. На диск ничего не пишется. В отчёт запись попадёт, только если вы сами отправите его через «Сообщить о проблеме». На задержку звука не влияет. Собеседников стоит предупредить.";

/** Seconds as minutes:seconds, the way a running recording shows its length. */
export function elapsedText(seconds: number): string {
  const whole = Math.max(0, Math.floor(seconds));
  return `${Math.floor(whole / 60)}:${String(whole % 60).padStart(2, "0")}`;
}

/** Starting, stopping and saving a diagnostic recording, and the retro recorder's switch. */
export function DiagnosticsPanel({
  diagnostics,
  onStart,
  onStop,
  retroAudio,
  onRetroAudio,
}: DiagnosticsPanelProps) {
  const { status } = diagnostics;
  return (
    <section className="diagnostics" aria-label="Диагностика звука">
      <div className="settings-head">
        <span className="field-label">Диагностика звука</span>
        <InfoTip text={TIP} />
      </div>
      {status === "recording" ? (
        <button
          type="button"
          className="button button-danger diagnostics-stop"
          onClick={onStop}
        >
          <span className="recording-dot" aria-hidden="true" />
          {`Остановить и сохранить · ${elapsedText(diagnostics.elapsedSec)}`}
        </button>
      ) : (
        <button
          type="button"
          className="button diagnostics-start"
          disabled={status === "saving"}
          onClick={onStart}
        >
          {status === "saving" ? "Сохраняем…" : "Начать диагностическую запись"}
        </button>
      )}
      {status === "idle" && diagnostics.lastSaved && (
        <span className="hint" role="status">
          Сохранено: {diagnostics.lastSaved}
        </span>
      )}
      {onRetroAudio && (
        <Checkbox
          className="diagnostics-retro"
          checked={retroAudio}
          onChange={onRetroAudio}
        >
          {`Помнить последние ${RETRO_SECONDS} с звука для отчётов о проблемах`}
          <InfoTip text={RETRO_TIP} />
        </Checkbox>
      )}
    </section>
  );
}
