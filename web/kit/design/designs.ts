export type DesignId = "classic" | "v2-light";
export type ChatWallId = "edge" | "plates" | "rooms" | "plain" | "off";

export interface DesignOption {
  id: DesignId;
  label: string;
  hint: string;
  themeColor: string;
}

export interface ChatWallOption {
  id: ChatWallId;
  label: string;
  hint: string;
}

export const DESIGN_KEY = "pelk:design";
export const CHAT_WALL_KEY = "pelk:chat-wall";
export const DEFAULT_DESIGN: DesignId = "classic";
export const DEFAULT_CHAT_WALL: ChatWallId = "edge";

// Order matters: the settings dialog lists them as they stand here.
export const DESIGNS: readonly DesignOption[] = [
  {
    id: "classic",
    label: "Классический",
    hint: "Привычный синий pelk",
    themeColor: "#0e131b",
  },
  {
    id: "v2-light",
    label: "Новый (пробный)",
    hint: "Тёплая палитра, узор в чате, компактные каналы",
    themeColor: "#12111b",
  },
];

export const CHAT_WALLS: readonly ChatWallOption[] = [
  { id: "edge", label: "Сбоку", hint: "Узор справа, текст без подложки" },
  {
    id: "plates",
    label: "Подложки",
    hint: "Узор везде, сообщения на подложках",
  },
  {
    id: "rooms",
    label: "В пустых местах",
    hint: "Пустой чат и свободное место в голосовом канале",
  },
  {
    id: "plain",
    label: "Весь чат",
    hint: "Узор под всеми сообщениями, без подложек",
  },
  { id: "off", label: "Без узора", hint: "Ровный фон" },
];

export function isDesignId(value: unknown): value is DesignId {
  return DESIGNS.some((d) => d.id === value);
}

export function isChatWallId(value: unknown): value is ChatWallId {
  return CHAT_WALLS.some((w) => w.id === value);
}
