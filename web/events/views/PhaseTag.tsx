import { Icon } from "../../kit";
import type { Event } from "../../core/records/events";
import { eventPhase, inText } from "../model";

export function PhaseTag({ e, now }: { e: Event; now: number }) {
  switch (eventPhase(e, now)) {
    case "soon":
      return (
        <span className="tag ev-tag is-soon">
          Скоро, {inText(new Date(e.starts_at), new Date(now))}
        </span>
      );
    case "live":
      return <span className="tag ev-tag is-live">Идёт</span>;
    case "past":
      return <span className="tag ev-tag is-past">Прошло</span>;
    case "off":
      return <span className="tag ev-tag is-off">Отменено</span>;
    default:
      return e.repeat ? (
        <span className="tag ev-tag">
          <Icon name="repeat" size={12} />
          Повторяется
        </span>
      ) : null;
  }
}
