import type { IconName } from "../icons/icons";
import { ownValue } from "../tables/ownValue";

/** What a user chose for themself. */
export type AccountStatus = "online" | "away" | "dnd" | "invisible";
/** What others see; an invisible user is offline to them. */
export type Presence = "online" | "away" | "dnd" | "offline";
export type Status = AccountStatus | Presence;

export const STATUS_LABELS: Readonly<Record<Status, string>> = {
  online: "В сети",
  away: "Не на месте",
  dnd: "Не беспокоить",
  offline: "Не в сети",
  invisible: "Невидимый",
};

export const STATUS_HINTS: Readonly<Partial<Record<Status, string>>> = {
  away: "Ставится сам через 10 минут без действий",
  dnd: "Без звуков и всплывающих уведомлений. Голос и шёпот работают",
  invisible: "Для всех вы не в сети, но всё видите и можете зайти в голос",
};

/** Ten minutes without input make an online user away. */
export const AUTO_AWAY_MS = 600_000;

export function isStatus(value: unknown): value is Status {
  return ownValue(STATUS_LABELS, value) !== undefined;
}

/** A status the service sent that this client does not know draws as offline. */
export function knownStatus(value: unknown): Status {
  return isStatus(value) ? value : "offline";
}

export interface ActivityIcon {
  id: string;
  icon: IconName;
  label: string;
}

export const ACTIVITY_ICONS: readonly ActivityIcon[] = [
  { id: "crosshair", icon: "crosshair", label: "Прицел" },
  { id: "gamepad", icon: "gamepad", label: "Геймпад" },
  { id: "coffee", icon: "coffee", label: "Кофе" },
  { id: "stream", icon: "stream", label: "Трансляция" },
  { id: "work", icon: "work", label: "Учёба или работа" },
  { id: "night", icon: "night", label: "Ночь" },
];

export function activityIcon(id: string | null | undefined): IconName | null {
  return ACTIVITY_ICONS.find((a) => a.id === id)?.icon ?? null;
}

export interface ActivityExpiry {
  id: "30m" | "1h" | "4h" | "today" | "never";
  label: string;
  /** The end time, or null for an activity that stays until removed. */
  until: (now: Date) => Date | null;
}

const later = (ms: number) => (now: Date) => new Date(now.getTime() + ms);

export const ACTIVITY_EXPIRY: readonly ActivityExpiry[] = [
  { id: "30m", label: "30 минут", until: later(1_800_000) },
  { id: "1h", label: "1 час", until: later(3_600_000) },
  { id: "4h", label: "4 часа", until: later(14_400_000) },
  {
    id: "today",
    label: "До конца дня",
    until: (now) =>
      new Date(now.getFullYear(), now.getMonth(), now.getDate(), 23, 59, 59),
  },
  { id: "never", label: "Не убирать", until: () => null },
];
