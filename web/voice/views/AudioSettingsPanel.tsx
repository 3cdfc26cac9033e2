import { Checkbox, InfoTip, Select, type SelectOption } from "../../kit";
import type { DenoiserLoad, DiagnosticsState } from "../engine/voiceState";
import {
  NOISE_LEVELS,
  QUALITY_OPTIONS,
  noiseLevelOf,
  withNoiseLevel,
  type AudioSettings,
  type NoiseLevel,
  type VoiceQuality,
} from "../settings/audioSettings";
import { DiagnosticsPanel } from "./DiagnosticsPanel";

interface AudioSettingsPanelProps {
  settings: AudioSettings;
  onChange: (next: AudioSettings) => void;
  diagnostics: DiagnosticsState;
  onStartDiagnostics: () => void;
  onStopDiagnostics: () => void;
  denoiserLoad: DenoiserLoad | null;
  retroAudio: boolean;
  onRetroAudio?: (on: boolean) => void;
  /** Whether DeepFilterNet's files are served here; null while that is being asked. */
  deepFilterAvailable: boolean | null;
}

const NOISE_TIPS: Partial<Record<NoiseLevel, string>> = {
  enhanced:
    "Убирает клавиатуру, кулер и фон даже во время речи. Чуть больше нагрузка и задержка.",
  max: "Самый чистый звук: убирает и шум под голосом, меньше искажает речь. Задержка +30 мс, заметная нагрузка на процессор.",
};

const MAX_MISSING_HINT = "В этой сборке нет «Максимального» шумоподавления";
const MAX_CHECKING_HINT = "Проверяем, есть ли оно в этой сборке…";

/** «Максимальное» is offered only where its files answer; elsewhere it says why not. */
function noiseOptions(available: boolean | null): readonly SelectOption[] {
  if (available) return NOISE_LEVELS;
  return NOISE_LEVELS.map((option) =>
    option.value === "max"
      ? {
          ...option,
          disabled: true,
          hint: available === null ? MAX_CHECKING_HINT : MAX_MISSING_HINT,
        }
      : option,
  );
}

function LoadNote({ load }: { load: DenoiserLoad }) {
  return (
    <span className="hint denoiser-load">
      {`Нагрузка сейчас: ${Math.round(load.load * 100)}% одного ядра`}
      {load.underruns > 0 && (
        <span className="error">, не успевает, возможны щелчки</span>
      )}
      .
    </span>
  );
}

/** Quality, the microphone's processing and diagnostics; frozen while a recording runs. */
export function AudioSettingsPanel({
  settings,
  onChange,
  diagnostics,
  onStartDiagnostics,
  onStopDiagnostics,
  denoiserLoad,
  retroAudio,
  onRetroAudio,
  deepFilterAvailable,
}: AudioSettingsPanelProps) {
  const recording = diagnostics.status !== "idle";
  const music = settings.quality === "music";
  const quality = QUALITY_OPTIONS.find((o) => o.value === settings.quality);
  const noise = music ? "off" : noiseLevelOf(settings);
  const noiseTip = NOISE_TIPS[noise];
  const flag = (key: "echoCancellation" | "autoGainControl") => ({
    checked: !music && settings[key],
    onChange: (on: boolean) => onChange({ ...settings, [key]: on }),
  });
  return (
    <div className="settings-stack">
      <div className="field">
        <span className="field-label settings-head">
          Качество голоса (кодек Opus)
          {quality?.hint && <InfoTip text={quality.hint} />}
        </span>
        <Select
          aria-label="Качество голоса"
          value={settings.quality}
          options={QUALITY_OPTIONS}
          disabled={recording}
          onChange={(value) =>
            onChange({ ...settings, quality: value as VoiceQuality })
          }
        />
      </div>
      <fieldset className="audio-toggles" disabled={recording || music}>
        <legend className="field-label">Обработка микрофона</legend>
        <Checkbox {...flag("echoCancellation")} disabled={recording || music}>
          Эхоподавление
          <InfoTip text="В наушниках можно выключить, будет чуть меньше задержка." />
        </Checkbox>
        <div className="field noise-field">
          <span className="field-label settings-head">
            Шумоподавление
            {noiseTip && <InfoTip text={noiseTip} />}
          </span>
          <Select
            aria-label="Шумоподавление"
            value={noise}
            options={noiseOptions(deepFilterAvailable)}
            disabled={recording || music}
            onChange={(value) =>
              onChange(withNoiseLevel(settings, value as NoiseLevel))
            }
          />
          {noise === "max" && denoiserLoad && <LoadNote load={denoiserLoad} />}
        </div>
        <Checkbox {...flag("autoGainControl")} disabled={recording || music}>
          Автоусиление громкости
        </Checkbox>
      </fieldset>
      <DiagnosticsPanel
        diagnostics={diagnostics}
        onStart={onStartDiagnostics}
        onStop={onStopDiagnostics}
        retroAudio={retroAudio}
        onRetroAudio={onRetroAudio}
      />
    </div>
  );
}
