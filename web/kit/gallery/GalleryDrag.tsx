import { useState } from "react";
import { dragSourceProps } from "../drag/dragSource";
import { dropTargetProps } from "../drag/dropTarget";
import type { DragSpec } from "../drag/dragTypes";
import { Icon } from "../icons/Icon";
import { toast } from "../toasts/toastStore";
import { Section } from "./Section";

const SCOPE = "gallery-people";
const LOCKED = "locked";
const CHANNELS = Array.from({ length: 40 }, (_, i) => `Канал ${i + 1}`);

type Places = Record<string, string[]>;

const START: Places = {
  lobby: ["Анна", "Борис", "Вера", "Глеб"],
  raid: ["Дина"],
};

const LIST_TITLES: Record<string, string> = { lobby: "Лобби", raid: "Рейд" };

function placeOf(places: Places, name: string): string | undefined {
  return Object.keys(places).find((key) => places[key].includes(name));
}

// Two lists of people, a channel that refuses them and a long list of channels: a click
// selects, a drag carries the selection (or the one row pressed).
export function GalleryDrag() {
  const [places, setPlaces] = useState<Places>(START);
  const [selected, setSelected] = useState<ReadonlySet<string>>(new Set());
  const [over, setOver] = useState<string | null>(null);
  const [dragging, setDragging] = useState<readonly string[]>([]);

  const toggle = (name: string) =>
    setSelected((now) => {
      const next = new Set(now);
      if (!next.delete(name)) next.add(name);
      return next;
    });

  const specFor = (name: string): DragSpec => {
    const carried = selected.has(name) ? [...selected] : [name];
    const from = placeOf(places, name);
    return {
      scope: SCOPE,
      count: carried.length,
      canDrop: (key) => key !== LOCKED,
      onRefused: () => toast("Закрытый канал никого не принимает"),
      onStart: () => setDragging(carried),
      onOver: setOver,
      onEnd: () => {
        setOver(null);
        setDragging([]);
      },
      onDrop: (key) => {
        if (key === from) return false;
        setPlaces((now) => {
          const next: Places = {};
          for (const [place, names] of Object.entries(now))
            next[place] = names.filter((n) => !carried.includes(n));
          next[key] = [...(next[key] ?? []), ...carried];
          return next;
        });
        setSelected(new Set());
        if (!LIST_TITLES[key]) toast(`Перенесены: ${carried.join(", ")}`);
      },
    };
  };

  const target = (key: string) => ({
    ...dropTargetProps(SCOPE, key),
    className: over === key ? "gallery-drop is-over" : "gallery-drop",
  });

  const person = (name: string) => {
    const classes = ["gallery-person"];
    if (selected.has(name)) classes.push("is-selected");
    if (dragging.includes(name)) classes.push("is-drag-source");
    return (
      <li
        key={name}
        className={classes.join(" ")}
        role="option"
        aria-selected={selected.has(name)}
        onClick={() => toggle(name)}
        {...dragSourceProps(() => specFor(name))}
      >
        <Icon name="user" size={14} /> {name}
      </li>
    );
  };

  return (
    <Section title="Перетаскивание">
      <p className="hint">
        Щелчок выделяет, перетаскивание переносит выделенных. Escape отменяет.
      </p>
      <div className="gallery-drag">
        {Object.keys(LIST_TITLES).map((key) => (
          <div key={key} {...target(key)}>
            <h3 className="gallery-drop-title">{LIST_TITLES[key]}</h3>
            <ul
              role="listbox"
              aria-multiselectable="true"
              aria-label={LIST_TITLES[key]}
              className="gallery-people"
            >
              {(places[key] ?? []).map(person)}
            </ul>
          </div>
        ))}
        <div {...target(LOCKED)}>
          <h3 className="gallery-drop-title">
            <Icon name="lock" size={12} /> Закрытый
          </h3>
        </div>
        <ul className="gallery-long" aria-label="Все каналы">
          {CHANNELS.map((name) => (
            <li key={name} {...target(name)}>
              {name}
              {(places[name]?.length ?? 0) > 0 && (
                <span className="hint"> · {places[name].length}</span>
              )}
            </li>
          ))}
        </ul>
      </div>
    </Section>
  );
}
