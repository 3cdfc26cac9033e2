import { useState } from "react";
import { Icon } from "../icons/Icon";
import { Menu } from "../popover/Menu";
import { MenuButton } from "../popover/MenuButton";
import type { MenuItem } from "../popover/menuTypes";
import { Select, type SelectOption } from "../popover/Select";
import { useContextMenu } from "../popover/useContextMenu";
import { toast } from "../toasts/toastStore";
import { Section } from "./Section";

const REGIONS: SelectOption[] = [
  { value: "auto", label: "Автоматически", hint: "ближайший" },
  { value: "msk", label: "Москва", hint: "12 мс" },
  { value: "spb", label: "Санкт-Петербург", hint: "18 мс" },
  { value: "fra", label: "Франкфурт", hint: "41 мс" },
  { value: "ams", label: "Амстердам", hint: "нет мест", disabled: true },
];

const done = (text: string) => () => toast(text, { kind: "success" });

const PERSON_MENU: MenuItem[] = [
  { type: "label", label: "Анна Петрова" },
  { label: "Профиль", icon: "user", onSelect: done("Открыт профиль") },
  { label: "Написать", icon: "message", onSelect: done("Открыт чат") },
  {
    type: "submenu",
    label: "Переместить в",
    icon: "shuffle",
    items: [
      { label: "Лобби", onSelect: done("Перемещена в лобби") },
      { label: "Вечерний рейд", onSelect: done("Перемещена в рейд") },
      { label: "AFK", disabled: true, onSelect: () => {} },
    ],
  },
  { type: "separator" },
  {
    label: "Заглушить для себя",
    icon: "volumeOff",
    onSelect: done("Заглушена"),
  },
  {
    label: "Выгнать из канала",
    icon: "logOut",
    danger: true,
    onSelect: done("Выгнана"),
  },
];

function QualityMenu() {
  const [quality, setQuality] = useState("high");
  const items: MenuItem[] = [
    { type: "label", label: "Качество звука" },
    ...(
      [
        ["low", "Экономное"],
        ["mid", "Обычное"],
        ["high", "Высокое"],
      ] as const
    ).map(([id, label]) => ({
      label,
      checked: quality === id,
      onSelect: () => setQuality(id),
    })),
  ];
  return <MenuButton items={items} label="Качество" icon="sliders" />;
}

export function GalleryPopovers() {
  const [region, setRegion] = useState("msk");
  const [small, setSmall] = useState("");
  const context = useContextMenu<string>();
  return (
    <Section title="Списки, меню и подсказки">
      <div className="gallery-row">
        <div className="gallery-select">
          <Select
            value={region}
            options={REGIONS}
            onChange={setRegion}
            aria-label="Регион голоса"
          />
        </div>
        <div className="gallery-select-s">
          <Select
            value={small}
            options={REGIONS}
            onChange={setSmall}
            size="s"
            aria-label="Регион"
          />
        </div>
        <Select
          value="x"
          options={REGIONS}
          onChange={() => {}}
          disabled
          aria-label="Недоступно"
          className="gallery-select-s"
        />
      </div>
      <div className="gallery-row">
        <span className="gallery-chip">
          Анна Петрова{" "}
          <MenuButton items={PERSON_MENU} label="Действия с участником" />
        </span>
        <QualityMenu />
        <div
          className="gallery-target"
          tabIndex={0}
          onContextMenu={(e) => context.open(e, "канал")}
          onKeyDown={(e) => {
            if (e.key === "ContextMenu" || (e.shiftKey && e.key === "F10")) {
              e.preventDefault();
              context.openAt(e.currentTarget.getBoundingClientRect(), "канал");
            }
          }}
        >
          Правый щелчок — контекстное меню
        </div>
        {context.anchor && (
          <Menu
            anchor={context.anchor}
            items={PERSON_MENU}
            label="Контекстное меню"
            onClose={context.close}
          />
        )}
      </div>
      <div className="gallery-row">
        {(["mic", "headphones", "gear", "userPlus"] as const).map((name, i) => (
          <button
            key={name}
            type="button"
            className="icon-button"
            data-tip={["Микрофон", "Звук", "Настройки", "Позвать друзей"][i]}
            aria-label={["Микрофон", "Звук", "Настройки", "Позвать друзей"][i]}
          >
            <Icon name={name} size={16} />
          </button>
        ))}
        <span className="gallery-cut">
          Очень длинное название голосового канала для проверки подсказки
        </span>
        <span className="gallery-cut" data-tip-off="">
          Обрезано, но без подсказки: data-tip-off
        </span>
      </div>
    </Section>
  );
}
