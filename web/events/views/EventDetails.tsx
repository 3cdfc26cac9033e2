import { useEffect } from "react";
import { DialogClose, Icon } from "../../kit";
import type { Event } from "../../core/records/events";
import type { EventCardActions } from "../controller/useEventsController";
import {
  answersOf,
  eventKindOf,
  eventPhase,
  eventWhenText,
  repeatText,
  seatedUserIds,
  waitingOrder,
} from "../model";
import { AnswerRow } from "./AnswerRow";
import { EventKindIcon } from "./EventKindIcon";
import { PhaseTag } from "./PhaseTag";
import { eventPlaceText } from "./places";
import { SeatFill } from "./SeatFill";
import { useNow } from "./useNow";

interface EventDetailsProps {
  e: Event;
  a: EventCardActions;
  canManage: boolean;
  onClose: () => void;
  onEdit: () => void;
  onCancel: () => void;
}

/** The side panel of one event: its facts, the user's answer and who answered what. */
export function EventDetails({
  e,
  a,
  canManage,
  onClose,
  onEdit,
  onCancel,
}: EventDetailsProps) {
  const now = useNow();
  const phase = eventPhase(e, now);
  const open = phase !== "past" && phase !== "off";
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => event.key === "Escape" && onClose();
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [onClose]);
  const who = e.invite.all
    ? "Всё сообщество"
    : e.invite.roles.length > 0
      ? "Роли и люди"
      : "Выбранные люди";
  const lists: [string, readonly string[]][] = [
    ["Идут", seatedUserIds(e)],
    ["В запасе", waitingOrder(e)],
    ["Может быть", answersOf(e, "maybe")],
    ["Не идут", answersOf(e, "no")],
  ];
  return (
    <aside className="ev-panel" role="complementary" aria-label={e.name}>
      <header className="ev-panel-head">
        <EventKindIcon kind={e.kind} large />
        <span>{eventKindOf(e.kind).label}</span>
        <DialogClose onClose={onClose} />
      </header>
      <h2 className="ev-panel-title">
        {e.name} <PhaseTag e={e} now={now} />
      </h2>
      <dl className="ev-panel-facts">
        <dt>Когда</dt>
        <dd>
          {eventWhenText(e, new Date(now))}
          {e.repeat && <span className="hint">{repeatText(e)}</span>}
        </dd>
        <dt>Канал</dt>
        <dd>
          {eventPlaceText(e, a.channelName)}
          <span className="hint">
            {e.gather_min > 0
              ? `зовём в голос за ${e.gather_min} мин`
              : "зовём в момент начала"}
          </span>
        </dd>
        <dt>Кто</dt>
        <dd>
          {who}
          {e.cap > 0 && <span className="hint">мест {e.cap}</span>}
        </dd>
        {e.ready && (
          <>
            <dt>Готовность</dt>
            <dd>Проверка готовности в начале</dd>
          </>
        )}
      </dl>
      {e.description && <p className="ev-panel-desc">{e.description}</p>}
      {phase === "off" && e.cancel_reason && (
        <p className="ev-reason">Отменено: {e.cancel_reason}</p>
      )}
      {open && phase !== "live" && (
        <div className="ev-panel-answer">
          <SeatFill e={e} who={a.who} me={a.me} faces={false} />
          <AnswerRow e={e} a={a} />
        </div>
      )}
      {phase === "live" && !a.inChannel(e) && (
        <button
          type="button"
          className="button button-primary"
          onClick={() => a.onJoin(e)}
        >
          Войти в «{eventPlaceText(e, a.channelName)}»
        </button>
      )}
      {lists.map(([title, ids]) =>
        ids.length === 0 ? null : (
          <section key={title} className="ev-people">
            <h3>
              {title} <span className="ev-count">{ids.length}</span>
            </h3>
            <ul>
              {ids.map((id) => (
                <li key={id}>
                  {a.who(id)?.display_name ?? "Участник"}
                  {id === a.me && " (вы)"}
                  {id === e.created_by && (
                    <span className="tag">
                      <Icon name="crown" size={12} /> организатор
                    </span>
                  )}
                </li>
              ))}
            </ul>
          </section>
        ),
      )}
      {canManage && open && (
        <footer className="ev-panel-tools">
          {phase !== "live" && (
            <button type="button" className="button" onClick={onEdit}>
              Изменить
            </button>
          )}
          <button
            type="button"
            className="button button-danger"
            onClick={onCancel}
          >
            Отменить
          </button>
        </footer>
      )}
    </aside>
  );
}
