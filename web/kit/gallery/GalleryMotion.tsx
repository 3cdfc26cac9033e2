import { useRef, useState } from "react";
import { Segmented, type SegmentOption } from "../controls/Segmented";
import { MainView } from "../motion/MainView";
import { useFlipGrid } from "../motion/useFlipGrid";
import { Section } from "./Section";

type View = "chat" | "room" | "events";

const VIEWS: readonly SegmentOption<View>[] = [
  { id: "chat", label: "Чат" },
  { id: "room", label: "Комната" },
  { id: "events", label: "События" },
];

const VIEW_TEXTS: Record<View, string> = {
  chat: "Сообщения канала «общий»",
  room: "Голосовая комната «Вечерний рейд»",
  events: "Ближайшие события сообщества",
};

const START_TILES = ["А", "Б", "В", "Г", "Д", "Е"];

// A new order that moves every tile: the first one goes to the end.
const rotate = (tiles: string[]) => [...tiles.slice(1), tiles[0]];

// Scripted motion of the trial design: a main view that glides between views, a pick
// that slides under a segmented control stretched over the whole width, a grid that
// re-orders in place and a field error that flashes when it repeats.
export function GalleryMotion() {
  const [view, setView] = useState<View>("chat");
  const [tiles, setTiles] = useState(START_TILES);
  const [tries, setTries] = useState(0);
  const grid = useRef<HTMLDivElement>(null);
  useFlipGrid(grid);

  return (
    <Section title="Движение">
      <div className="gallery-fluid">
        <Segmented
          options={VIEWS}
          value={view}
          onChange={setView}
          label="Вид"
        />
      </div>
      <div className="gallery-main">
        <MainView viewKey={view}>
          <h3>{VIEWS.find((v) => v.id === view)?.label}</h3>
          <p className="hint">{VIEW_TEXTS[view]}</p>
        </MainView>
      </div>
      <div className="gallery-row">
        <button
          type="button"
          className="button"
          onClick={() => setTiles(rotate)}
        >
          Сдвинуть плитки
        </button>
        <button
          type="button"
          className="button"
          onClick={() =>
            setTiles((now) =>
              now.length < 9 ? [...now, String(now.length + 1)] : START_TILES,
            )
          }
        >
          Добавить плитку
        </button>
      </div>
      <div ref={grid} className="gallery-tiles" aria-label="Плитки">
        {tiles.map((tile) => (
          <span key={tile} className="gallery-tile">
            {tile}
          </span>
        ))}
      </div>
      <div className="gallery-row">
        <button
          type="button"
          className="button"
          onClick={() => setTries((n) => n + 1)}
        >
          Проверить ник
        </button>
        {tries > 0 && (
          <p key={tries} className={tries > 1 ? "error is-again" : "error"}>
            Ник уже занят
          </p>
        )}
      </div>
    </Section>
  );
}
