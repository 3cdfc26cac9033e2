import {
  useEffect,
  useRef,
  useState,
  type PointerEvent,
  type ReactNode,
} from "react";
import { Icon } from "../../kit";

export interface Notice {
  id: string;
  body: ReactNode;
  actions: ReactNode;
}

const SWIPE_PX = 40;

/** Standing requests to the user, one at a time, as a small carousel. */
export function NoticeBar({ notices }: { notices: Notice[] }) {
  const [chosen, setChosen] = useState<string | null>(null);
  const lastShown = useRef(0);
  const swipeFrom = useRef<{ x: number; y: number } | null>(null);

  const count = notices.length;
  const chosenAt = notices.findIndex((n) => n.id === chosen);
  // A notice that went away leaves its place to the one now standing there.
  const index =
    chosenAt >= 0 ? chosenAt : Math.min(lastShown.current, count - 1);
  useEffect(() => {
    lastShown.current = Math.max(0, index);
  });

  if (count === 0) return null;
  const many = count > 1;
  const move = (by: number) =>
    setChosen(notices[(index + by + count) % count].id);

  const swipeStart = (e: PointerEvent) => {
    swipeFrom.current =
      e.pointerType === "touch" || e.pointerType === "pen"
        ? { x: e.clientX, y: e.clientY }
        : null;
  };
  const swipeEnd = (e: PointerEvent) => {
    const from = swipeFrom.current;
    swipeFrom.current = null;
    if (!from || !many) return;
    const dx = e.clientX - from.x;
    const dy = e.clientY - from.y;
    if (Math.abs(dx) >= SWIPE_PX && Math.abs(dx) > Math.abs(dy))
      move(dx < 0 ? 1 : -1);
  };

  const notice = notices[index];
  return (
    <section
      className="banner banner-update notice-bar"
      aria-label="Уведомления"
      aria-roledescription={many ? "карусель" : undefined}
      onPointerDown={swipeStart}
      onPointerUp={swipeEnd}
    >
      <div aria-live="polite" className="notice-bar-content">
        <div className="notice-bar-body">{notice.body}</div>
        <div className="notice-bar-actions">{notice.actions}</div>
        {many && (
          <div className="notice-bar-pager">
            <button
              type="button"
              className="icon-button"
              aria-label="Предыдущее уведомление"
              onClick={() => move(-1)}
            >
              <Icon name="chevronLeft" size={16} />
            </button>
            <span aria-label={`Уведомление ${index + 1} из ${count}`}>
              {index + 1}/{count}
            </span>
            <button
              type="button"
              className="icon-button"
              aria-label="Следующее уведомление"
              onClick={() => move(1)}
            >
              <Icon name="chevronRight" size={16} />
            </button>
          </div>
        )}
      </div>
    </section>
  );
}
