import type { Channel } from "../../core/records/communities";

// The levels a role can reach a channel at, as the access dialog offers them.

export type LevelChoice = "inherit" | "full" | "listen" | "view" | "hidden";

interface LevelTexts {
  voice: string;
  text: string;
  hint?: { voice: string; text: string };
}

export const LEVEL_CHOICES: Readonly<Record<LevelChoice, LevelTexts>> = {
  inherit: {
    voice: "Как в сообществе",
    text: "Как в сообществе",
    hint: {
      voice: "Правила нет, по правам роли",
      text: "Правила нет, по правам роли",
    },
  },
  full: { voice: "Заходят и говорят", text: "Читают и пишут" },
  listen: { voice: "Только слушают", text: "Только читают" },
  view: {
    voice: "Видят, но не заходят",
    text: "Видят, но не заходят",
    hint: {
      voice: "Канал в списке с замком",
      text: "Название видно, сообщения нет",
    },
  },
  hidden: {
    voice: "Не видят",
    text: "Не видят",
    hint: { voice: "Канала для них нет", text: "Канала для них нет" },
  },
};

export const isLevelChoice = (level: string): level is LevelChoice =>
  Object.hasOwn(LEVEL_CHOICES, level) && level !== "inherit";

/** The options of one role's select, in the dialog's order. */
export const levelOptions = (kind: Channel["kind"]) =>
  (Object.keys(LEVEL_CHOICES) as LevelChoice[]).map((value) => ({
    value,
    label: LEVEL_CHOICES[value][kind],
    hint: LEVEL_CHOICES[value].hint?.[kind],
  }));
