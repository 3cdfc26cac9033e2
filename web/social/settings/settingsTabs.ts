import type { TabSpec } from "../../kit";
import type { Me } from "../../core/records/users";

export type SettingsTabId =
  "voice" | "keys" | "sounds" | "events" | "profile" | "privacy" | "app";

export const SETTINGS_TABS: readonly (TabSpec & { id: SettingsTabId })[] = [
  { id: "voice", label: "Голос", icon: "mic" },
  { id: "keys", label: "Клавиши", icon: "keyboard" },
  { id: "sounds", label: "Звуки", icon: "bell" },
  { id: "events", label: "Мероприятия", icon: "calendar" },
  { id: "profile", label: "Профиль", icon: "user" },
  { id: "privacy", label: "Приватность", icon: "lock" },
  { id: "app", label: "Приложение", icon: "app" },
];

/** A guest has no privacy settings yet, and its profile tab is about the account itself. */
export function settingsTabsFor(me: Pick<Me, "is_guest">) {
  if (!me.is_guest) return SETTINGS_TABS;
  return SETTINGS_TABS.filter((tab) => tab.id !== "privacy").map((tab) =>
    tab.id === "profile" ? { ...tab, label: "Аккаунт" } : tab,
  );
}
