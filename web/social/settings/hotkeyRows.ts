import type { HotkeyAction } from "../../voice/engine/voiceState";

export interface HotkeyRow {
  action: HotkeyAction;
  label: string;
  fieldLabel: string;
  tip: string;
}

export interface HotkeySection {
  title: string | null;
  rows: readonly HotkeyRow[];
}

export const HOTKEY_SECTIONS: readonly HotkeySection[] = [
  {
    title: null,
    rows: [
      {
        action: "ptt",
        label: "Рация",
        fieldLabel: "Клавиша рации",
        tip: "Говорить, пока зажата. Работает в режиме «Рация» на вкладке «Голос».",
      },
      {
        action: "mute",
        label: "Выключить микрофон",
        fieldLabel: "Клавиша выключения микрофона",
        tip: "Одно нажатие выключает, второе включает.",
      },
      {
        action: "deafen",
        label: "Выключить звук",
        fieldLabel: "Клавиша выключения звука",
        tip: "Не слышать канал; микрофон выключается вместе со звуком.",
      },
    ],
  },
  {
    title: "Командирский канал и шёпот",
    rows: [
      {
        action: "command",
        label: "Говорить в командирский",
        fieldLabel: "Клавиша командирского канала",
        tip: "Пока зажата, вас слышит командирский канал, а свой нет.",
      },
      {
        action: "whisper",
        label: "Шёпот",
        fieldLabel: "Клавиша шёпота",
        tip: "Пока зажата, вас слышат те, кого вы выбрали в меню «Шёпот» (капитанам или в другой канал).",
      },
    ],
  },
  {
    title: "Проверка готовности",
    rows: [
      {
        action: "ready",
        label: "Готов",
        fieldLabel: "Клавиша «Готов»",
        tip: "Ответить «Готов», когда модератор проверяет готовность. По умолчанию F8.",
      },
      {
        action: "notReady",
        label: "Не готов",
        fieldLabel: "Клавиша «Не готов»",
        tip: "Ответить «Не готов». По умолчанию F9. Передумать можно, пока идёт время.",
      },
    ],
  },
];
