import { Icon } from "../../kit";
import type { Event } from "../../core/records/events";
import type { EventCardActions } from "../controller/useEventsController";
import { eventPhase, nextEvent, whenText } from "../model";
import { EventKindIcon } from "./EventKindIcon";
import { SeatsCount } from "./SeatsCount";
import { useNow } from "./useNow";

interface UpcomingEventsProps {
  events: readonly Event[];
  a: EventCardActions;
  onSchedule: () => void;
}

/** The side column's next event of the community and the way to its schedule. */
export function UpcomingEvents({ events, a, onSchedule }: UpcomingEventsProps) {
  const now = useNow();
  const next = nextEvent(events.filter(a.canAnswer), a.me, now);
  const live = next !== null && eventPhase(next, now) === "live";
  return (
    <section className="ev-next" aria-label="Ближайшее">
      <header className="ev-next-head">
        <h3>Ближайшее</h3>
        <button
          type="button"
          className="icon-button"
          aria-label="Расписание сообщества"
          title="Расписание"
          onClick={onSchedule}
        >
          <Icon name="calendar" size={16} />
        </button>
      </header>
      {next && (
        <button
          type="button"
          className={live ? "ev-next-row is-live" : "ev-next-row"}
          onClick={() => a.onOpen(next)}
        >
          <EventKindIcon kind={next.kind} />
          <span className="ev-next-name">{next.name}</span>
          <span className="ev-next-when">
            {live
              ? "идёт сейчас"
              : whenText(new Date(next.starts_at), new Date(now))}
          </span>
          <span className="ev-next-seats">
            <SeatsCount e={next} />
          </span>
        </button>
      )}
    </section>
  );
}
