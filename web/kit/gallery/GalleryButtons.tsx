import { useState } from "react";
import { Icon } from "../icons/Icon";
import type { IconName } from "../icons/icons";
import { ToggleIcon } from "../motion/ToggleIcon";
import { Section } from "./Section";
import { Segmented } from "../controls/Segmented";

const MODES = [
  { id: "open", label: "Открытый микрофон" },
  { id: "voice", label: "Активация голосом" },
  { id: "ptt", label: "Рация" },
] as const;
type Mode = (typeof MODES)[number]["id"];

const ICON_BUTTONS: [string, IconName, string][] = [
  ["Звук", "headphones", "icon-button"],
  ["Отключиться", "hangUp", "icon-button is-off"],
  ["Настройки", "gear", "icon-button icon-button-ghost"],
  ["Ещё", "more", "icon-button icon-button-ghost"],
];

export function GalleryButtons() {
  const [mode, setMode] = useState<Mode>("voice");
  const [mic, setMic] = useState(true);
  return (
    <Section title="Кнопки">
      <div className="gallery-row">
        <button type="button" className="button button-primary">
          Войти
        </button>
        <button type="button" className="button">
          Отмена
        </button>
        <button type="button" className="button button-with-icon">
          <Icon name="userPlus" /> Пригласить
        </button>
        <button type="button" className="button button-danger">
          Выйти из сообщества
        </button>
        <button type="button" className="button button-danger-fill">
          Удалить
        </button>
        <button type="button" className="button button-danger-text">
          Сбросить
        </button>
        <button type="button" className="button" disabled>
          Недоступно
        </button>
      </div>
      <div className="gallery-row">
        <button type="button" className="button button-small button-primary">
          Принять
        </button>
        <button type="button" className="button button-small">
          Позже
        </button>
        <button type="button" className="button button-small button-quiet">
          Не сейчас
        </button>
        <button type="button" className="link-button">
          Забыли пароль?
        </button>
      </div>
      <div className="gallery-row">
        <button
          type="button"
          className={mic ? "icon-button is-on" : "icon-button is-off"}
          aria-label="Микрофон"
          onClick={() => setMic(!mic)}
        >
          <ToggleIcon off={!mic} icon="mic" offIcon="micOff" />
        </button>
        {ICON_BUTTONS.map(([label, icon, className]) => (
          <button
            key={label}
            type="button"
            className={className}
            aria-label={label}
          >
            <Icon name={icon} />
          </button>
        ))}
        <Segmented
          options={MODES}
          value={mode}
          onChange={setMode}
          label="Режим микрофона"
        />
      </div>
    </Section>
  );
}
