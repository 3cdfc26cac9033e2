import { isRecord, readJson, writeKey } from "./storage";

export type VoiceQuality = "speech" | "standard" | "high" | "music";
export type SpeechProfile = "precise" | "fast";
export type NoiseLevel = "off" | "standard" | "enhanced" | "max";

export interface AudioSettings {
  quality: VoiceQuality;
  echoCancellation: boolean;
  /** Some noise suppression is wanted; the two flags below pick how much. */
  noiseSuppression: boolean;
  /** RNNoise denoiser. */
  enhancedNoiseSuppression: boolean;
  /** DeepFilterNet 3 denoiser. */
  deepFilter: boolean;
  autoGainControl: boolean;
  vadAuto: boolean;
  /** Manual voice-activation threshold, dB, −80 .. −20. */
  vadThresholdDb: number;
  vadSpeechOnly: boolean;
  vadSpeechProfile: SpeechProfile;
  /** Level the loudness of the other speakers. */
  leveler: boolean;
}

export const AUDIO_SETTINGS_KEY = "ramb-lora:audio";

export const DEFAULT_AUDIO_SETTINGS: Readonly<AudioSettings> = {
  quality: "standard",
  echoCancellation: true,
  noiseSuppression: true,
  enhancedNoiseSuppression: false,
  deepFilter: false,
  autoGainControl: true,
  vadAuto: true,
  vadThresholdDb: -50,
  vadSpeechOnly: false,
  vadSpeechProfile: "precise",
  leveler: false,
};

export interface SettingOption<T extends string> {
  value: T;
  label: string;
  hint?: string;
}

export const QUALITY_OPTIONS: readonly SettingOption<VoiceQuality>[] = [
  {
    value: "speech",
    label: "Речь, 24 кбит/с",
    hint: "Экономит трафик, для слабого интернета",
  },
  {
    value: "standard",
    label: "Стандарт, 48 кбит/с",
    hint: "Оптимально для голоса",
  },
  {
    value: "high",
    label: "Высокое, 96 кбит/с",
    hint: "Чище голос, больше трафика",
  },
  {
    value: "music",
    label: "Музыка, 128 кбит/с, стерео",
    hint: "Для стримов и музыки; обработка голоса выключается",
  },
];

export const QUALITY_BITRATES: Readonly<Record<VoiceQuality, number>> = {
  speech: 24000,
  standard: 48000,
  high: 96000,
  music: 128000,
};

export const NOISE_LEVELS: readonly SettingOption<NoiseLevel>[] = [
  { value: "off", label: "Выключено" },
  { value: "standard", label: "Обычное (встроенное)" },
  { value: "enhanced", label: "Усиленное: нейросеть RNNoise, +10 мс" },
  { value: "max", label: "Максимальное: DeepFilterNet3, +30 мс (проба)" },
];

export const SPEECH_PROFILE_OPTIONS: readonly SettingOption<SpeechProfile>[] = [
  { value: "precise", label: "Точнее: голос на 20 мс позже" },
  { value: "fast", label: "Быстрее: на 10 мс, клавиатура иногда проскакивает" },
];

const isQuality = (value: unknown): value is VoiceQuality =>
  QUALITY_OPTIONS.some((option) => option.value === value);
const isProfile = (value: unknown): value is SpeechProfile =>
  SPEECH_PROFILE_OPTIONS.some((option) => option.value === value);

const FLAGS = [
  "echoCancellation",
  "noiseSuppression",
  "enhancedNoiseSuppression",
  "deepFilter",
  "autoGainControl",
  "vadAuto",
  "vadSpeechOnly",
  "leveler",
] as const;

const isThreshold = (value: unknown): value is number =>
  typeof value === "number" && value >= -80 && value <= -20;

// Anything the storage holds may have been written by an older build or by hand: a value of
// the wrong type or range counts as absent, so a stored "false" can never switch a flag on.
export function loadAudioSettings(): AudioSettings {
  const settings: AudioSettings = { ...DEFAULT_AUDIO_SETTINGS };
  const stored = readJson(AUDIO_SETTINGS_KEY);
  if (!isRecord(stored)) return settings;
  if (isQuality(stored.quality)) settings.quality = stored.quality;
  for (const flag of FLAGS) {
    const value = stored[flag];
    if (typeof value === "boolean") settings[flag] = value;
  }
  if (isProfile(stored.vadSpeechProfile))
    settings.vadSpeechProfile = stored.vadSpeechProfile;
  if (isThreshold(stored.vadThresholdDb))
    settings.vadThresholdDb = stored.vadThresholdDb;
  return settings;
}

export function saveAudioSettings(settings: AudioSettings): void {
  writeKey(AUDIO_SETTINGS_KEY, JSON.stringify(settings));
}

export function noiseLevelOf(settings: AudioSettings): NoiseLevel {
  if (settings.deepFilter) return "max";
  if (settings.enhancedNoiseSuppression) return "enhanced";
  return settings.noiseSuppression ? "standard" : "off";
}

export function withNoiseLevel(
  settings: AudioSettings,
  level: NoiseLevel,
): AudioSettings {
  return {
    ...settings,
    noiseSuppression: level !== "off",
    enhancedNoiseSuppression: level === "enhanced",
    deepFilter: level === "max",
  };
}

export function codecLabel(quality: string): string {
  const label =
    QUALITY_OPTIONS.find((option) => option.value === quality)?.label ??
    "Стандарт, 48 кбит/с";
  return `Opus, ${label.slice(label.indexOf(", ") + 2)}`;
}
