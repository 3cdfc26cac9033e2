import { useState } from "react";
import { CountBadge } from "../controls/CountBadge";
import { PelkinDots } from "../controls/PelkinDots";
import { Spinner } from "../controls/Spinner";
import { Swap } from "../motion/Swap";
import { Section } from "./Section";

export function GalleryCounters() {
  const [unread, setUnread] = useState(7);
  return (
    <Section title="Счётчики и загрузка">
      <div className="gallery-row">
        <span className="gallery-chip">
          # общий <CountBadge count={unread} />
        </span>
        <span className="gallery-chip">
          # новости <CountBadge count={128} />
        </span>
        <button
          type="button"
          className="button button-small"
          onClick={() => setUnread(unread + 1)}
        >
          +1
        </button>
        <button
          type="button"
          className="button button-small"
          onClick={() => setUnread(Math.max(0, unread - 1))}
        >
          −1
        </button>
        <span className="gallery-chip">
          В сети: <Swap state={unread}>{unread}</Swap>
        </span>
        <Spinner size={20} label="Загрузка" />
        <span className="gallery-accent">
          <PelkinDots />
        </span>
      </div>
    </Section>
  );
}
