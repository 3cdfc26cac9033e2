import { useState, type ReactNode } from "react";
import { Icon, Segmented, Switch } from "../../kit";
import type { Event } from "../../core/records/events";
import type { EventCardActions } from "../controller/useEventsController";
import { answerOf, eventPhase, groupByDay } from "../model";
import { ScheduleRow } from "./ScheduleRow";
import { useFold } from "./useFold";
import { useNow } from "./useNow";

interface ScheduleViewProps {
  events: readonly Event[] | null;
  failed: boolean;
  a: EventCardActions;
  canCreate: boolean;
  onCreate: () => void;
  onRetry: () => void;
  header?: ReactNode;
}

type KindFilter = "all" | "train" | "mix" | "match" | "other";

const KIND_FILTERS = [
  { id: "all", label: "Все" },
  { id: "train", label: "Тренировки" },
  { id: "mix", label: "Миксы" },
  { id: "match", label: "Матчи" },
  { id: "other", label: "Другое" },
] as const;

const SKELETON_ROWS = [0, 1, 2];

/** Whether the event sits under "Прошедшие": over, or cancelled once its start passed. */
const isEarlier = (e: Event, now: number) =>
  eventPhase(e, now) === "past" ||
  (e.state === "off" && Date.parse(e.starts_at) <= now);

/** The community schedule: upcoming days, then the folded earlier events. */
export function ScheduleView({
  events,
  failed,
  a,
  canCreate,
  onCreate,
  onRetry,
  header,
}: ScheduleViewProps) {
  const now = useNow();
  const [kind, setKind] = useState<KindFilter>("all");
  const [onlyMine, setOnlyMine] = useState(false);
  const [pastOpen, setPastOpen] = useState(false);
  const pastFold = useFold(pastOpen);

  const shown = (events ?? []).filter((e) => {
    if (kind !== "all" && e.kind !== kind) return false;
    const mine = answerOf(e, a.me);
    return !onlyMine || mine === "yes" || mine === "maybe";
  });
  const days = groupByDay(
    shown.filter((e) => !isEarlier(e, now)),
    now,
  );
  const earlier = shown.filter((e) => isEarlier(e, now)).reverse();

  return (
    <section className="ev-sched" aria-label="Расписание">
      <header className="ev-sched-head">
        {header}
        <h2 tabIndex={-1}>Расписание</h2>
        {canCreate && (
          <button
            type="button"
            className="button button-primary button-small"
            onClick={onCreate}
          >
            <Icon name="plus" size={14} />
            Создать
          </button>
        )}
      </header>
      <div className="ev-sched-tools">
        <Segmented<KindFilter>
          label="Тип"
          options={KIND_FILTERS}
          value={kind}
          onChange={setKind}
        />
        <Switch checked={onlyMine} onChange={setOnlyMine}>
          Только мои
        </Switch>
      </div>
      {failed ? (
        <div className="ev-sched-empty">
          <Icon name="warning" size={22} />
          <p>Не удалось загрузить расписание</p>
          <button type="button" className="button" onClick={onRetry}>
            Повторить
          </button>
        </div>
      ) : events === null ? (
        <ul className="ev-list" aria-busy="true" aria-label="Загрузка">
          {SKELETON_ROWS.map((n) => (
            <li key={n} className="ev-row is-skeleton" />
          ))}
        </ul>
      ) : days.length === 0 && earlier.length === 0 ? (
        <div className="ev-sched-empty">
          <Icon name="calendar" size={22} />
          {canCreate ? (
            <>
              <p>
                Здесь будут тренировки, миксы и матчи. Назначьте первое: время,
                канал и кого зовём.
              </p>
              <button
                type="button"
                className="button button-primary"
                onClick={onCreate}
              >
                Создать мероприятие
              </button>
            </>
          ) : (
            <p>Пока ничего не запланировано</p>
          )}
        </div>
      ) : (
        <>
          {days.map((day) => (
            <section key={day.key} className="ev-day">
              <h3>{day.title}</h3>
              <ul className="ev-list">
                {day.events.map((e, i) => (
                  <ScheduleRow key={e.id} e={e} a={a} now={now} i={i} />
                ))}
              </ul>
            </section>
          ))}
          {earlier.length > 0 && (
            <section className="ev-day ev-earlier">
              <h3>
                <button
                  type="button"
                  className="ev-fold"
                  aria-expanded={pastOpen}
                  onClick={() => setPastOpen((open) => !open)}
                >
                  <Icon
                    name={pastOpen ? "chevronDown" : "chevronRight"}
                    size={12}
                  />
                  Прошедшие {earlier.length}
                </button>
              </h3>
              {pastFold.shown && (
                <ul className={`ev-list ${pastFold.className}`}>
                  {earlier.map((e, i) => (
                    <ScheduleRow key={e.id} e={e} a={a} now={now} i={i} />
                  ))}
                </ul>
              )}
            </section>
          )}
        </>
      )}
    </section>
  );
}
