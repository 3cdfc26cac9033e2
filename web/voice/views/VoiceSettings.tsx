import { Checkbox, InfoTip, Select } from "../../kit";
import type { VoiceEngine } from "../engine/voiceEngineTypes";
import { MicCheck } from "../micTest/MicCheck";
import {
  SPEECH_PROFILE_OPTIONS,
  type AudioSettings,
  type SpeechProfile,
} from "../settings/audioSettings";
import { AudioSettingsPanel } from "./AudioSettingsPanel";
import { DevicePicker } from "./DevicePicker";
import { ModePicker } from "./ModePicker";
import { PttRow } from "./PttRow";
import { ThresholdMeter } from "./ThresholdMeter";
import { useDeepFilterAvailable } from "../mic/useDeepFilterAvailable";
import "./voiceSettings.css";

interface VoiceSettingsProps {
  voice: VoiceEngine;
  /** The settings dialog shows its trial options. */
  beta?: boolean;
}

const SPEECH_ONLY_TIP =
  "Нейросеть RNNoise отличает речь от щелчков клавиатуры, кашля и стука по столу: на них микрофон не откроется. Чтобы не обрезать начало слов, голос уходит чуть позже. Пока на пробу.";
const LEVELER_TIP =
  "Крик срезается, тихих подтягиваем. У каждого человека отдельно и плавно, паузы и фон не усиливаются. Слышите так только вы. Пока на пробу.";

function ActivationSettings({ voice }: { voice: VoiceEngine }) {
  const settings = voice.state.audioSettings;
  const change = (patch: Partial<AudioSettings>) =>
    void voice.setAudioSettings({ ...settings, ...patch });
  return (
    <>
      <ThresholdMeter
        auto={settings.vadAuto}
        thresholdDb={settings.vadThresholdDb}
        subscribeLevel={voice.subscribeMicLevel}
        onChange={(next) =>
          change(
            "auto" in next
              ? { vadAuto: next.auto }
              : { vadThresholdDb: next.thresholdDb },
          )
        }
      />
      <Checkbox
        checked={settings.vadSpeechOnly}
        onChange={(on) => change({ vadSpeechOnly: on })}
      >
        Открывать только на голос
        <InfoTip text={SPEECH_ONLY_TIP} />
      </Checkbox>
      {settings.vadSpeechOnly && (
        <Select
          aria-label="Точность распознавания голоса"
          value={settings.vadSpeechProfile}
          options={SPEECH_PROFILE_OPTIONS}
          onChange={(value) =>
            change({ vadSpeechProfile: value as SpeechProfile })
          }
        />
      )}
    </>
  );
}

/** The voice page of the settings: microphone and its test, how it opens, hearing, quality. */
export function VoiceSettings({ voice, beta = false }: VoiceSettingsProps) {
  const { state } = voice;
  const settings = state.audioSettings;
  const deepFilterAvailable = useDeepFilterAvailable();
  return (
    <div className="voice-settings">
      <section className="settings-section" aria-label="Микрофон">
        <h3 className="settings-title">Микрофон</h3>
        <DevicePicker voice={voice} />
        <MicCheck voice={voice} />
      </section>
      <section
        className="settings-section"
        aria-label="Как включается микрофон"
      >
        <h3 className="settings-title">Как включается микрофон</h3>
        <ModePicker voice={voice} />
        {state.inputMode === "vad" && <ActivationSettings voice={voice} />}
        {state.inputMode === "ptt" && <PttRow voice={voice} />}
      </section>
      <section className="settings-section" aria-label="Как вы слышите других">
        <h3 className="settings-title">Как вы слышите других</h3>
        <Checkbox
          checked={settings.leveler}
          onChange={(on) =>
            void voice.setAudioSettings({ ...settings, leveler: on })
          }
        >
          Выравнивать громкость собеседников
          <InfoTip text={LEVELER_TIP} />
        </Checkbox>
      </section>
      <AudioSettingsPanel
        settings={settings}
        onChange={(next) => void voice.setAudioSettings(next)}
        diagnostics={state.diagnostics}
        onStartDiagnostics={() => void voice.startDiagnostics()}
        onStopDiagnostics={() => void voice.stopDiagnostics()}
        denoiserLoad={state.denoiserLoad}
        retroAudio={state.retroAudio}
        onRetroAudio={beta ? voice.setRetroAudio : undefined}
        deepFilterAvailable={deepFilterAvailable}
      />
    </div>
  );
}
