import type { SoundCue } from "../../voice/sounds/soundCues";

export const PREVIEW_STEP_MS = 380;

export const SOUND_PREVIEW_GROUPS: readonly {
  label: string;
  cues: readonly SoundCue[];
}[] = [
  {
    label: "Вход и выход",
    cues: ["selfJoin", "otherJoin", "otherLeave", "selfLeave"],
  },
  { label: "Микрофон и звук", cues: ["mute", "unmute", "deafen", "undeafen"] },
  { label: "Проверка готовности", cues: ["ready", "readyLate"] },
];

export const SOUND_SWITCHES = [
  { key: "presence", label: "Вход и выход из канала, свой и других" },
  { key: "controls", label: "Выключение и включение микрофона и звука" },
  {
    key: "ready",
    label:
      "Проверка готовности, когда вас спрашивают «Готов?». Звучит и в режиме «Не беспокоить»",
  },
] as const;
