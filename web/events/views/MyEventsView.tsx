import type { Event } from "../../core/records/events";
import type { EventCardActions } from "../controller/useEventsController";
import { groupByDay } from "../model";
import { ScheduleRow } from "./ScheduleRow";
import { useNow } from "./useNow";

interface MyEventsViewProps {
  events: readonly Event[];
  a: EventCardActions;
  communityName: (communityId: string) => string;
}

/** Everything the user said they would come to, across communities, day by day. */
export function MyEventsView({ events, a, communityName }: MyEventsViewProps) {
  const now = useNow();
  const days = groupByDay(events, now);
  return (
    <section className="ev-sched ev-home" aria-label="Мои мероприятия">
      <header className="ev-sched-head">
        <h2 tabIndex={-1}>Мои мероприятия</h2>
      </header>
      {days.length === 0 ? (
        <p className="ev-sched-empty">
          Здесь будет всё, куда вы ответили «Иду» или «Может быть», во всех
          сообществах.
        </p>
      ) : (
        days.map((day) => (
          <section key={day.key} className="ev-day">
            <h3>{day.title}</h3>
            <ul className="ev-list">
              {day.events.map((e, i) => (
                <ScheduleRow
                  key={e.id}
                  e={e}
                  a={a}
                  now={now}
                  i={i}
                  home
                  communityName={communityName(e.community_id)}
                />
              ))}
            </ul>
          </section>
        ))
      )}
    </section>
  );
}
