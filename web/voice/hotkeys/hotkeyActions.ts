import type { HotkeyAction } from "../engine/voiceState";

export interface HotkeyActionInfo {
  action: HotkeyAction;
  /** The name the user sees. */
  name: string;
  storageKey: string;
  defaultBinding: string | null;
}

/** The seven voice actions in the order they are registered and listed. */
export const HOTKEY_ACTIONS: readonly HotkeyActionInfo[] = [
  {
    action: "ptt",
    name: "Рация",
    storageKey: "ramb-lora:ptt-key",
    defaultBinding: "Space",
  },
  {
    action: "mute",
    name: "Выключить микрофон",
    storageKey: "pelk:hotkey:mute",
    defaultBinding: null,
  },
  {
    action: "deafen",
    name: "Выключить звук",
    storageKey: "pelk:hotkey:deafen",
    defaultBinding: null,
  },
  {
    action: "command",
    name: "Командирский канал",
    storageKey: "pelk:hotkey:command",
    defaultBinding: null,
  },
  {
    action: "whisper",
    name: "Шёпот",
    storageKey: "pelk:hotkey:whisper",
    defaultBinding: null,
  },
  {
    action: "ready",
    name: "Готов",
    storageKey: "pelk:hotkey:ready",
    defaultBinding: "F8",
  },
  {
    action: "notReady",
    name: "Не готов",
    storageKey: "pelk:hotkey:not-ready",
    defaultBinding: "F9",
  },
];

export const HOTKEY_ACTION_NAMES: readonly HotkeyAction[] = HOTKEY_ACTIONS.map(
  (info) => info.action,
);

export function actionInfo(action: HotkeyAction): HotkeyActionInfo {
  const info = HOTKEY_ACTIONS.find((entry) => entry.action === action);
  if (!info) throw new Error(`unknown hotkey action ${action}`);
  return info;
}

export type HotkeyBindings = Record<HotkeyAction, string | null>;
