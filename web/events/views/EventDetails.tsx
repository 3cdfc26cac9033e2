import { useEffect } from "react";
import { DialogClose, Icon } from "../../kit";
import type { Event } from "../../core/records/events";
import type { EventCardActions } from "../controller/useEventsController";
import {
  answerOf,
  answersOf,
  eventKindOf,
  eventPhase,
  seatedUserIds,
  waitingOrder,
  waitingPosition,
} from "../model";
import { AnswerRow } from "./AnswerRow";
import { DetailsFacts } from "./DetailsFacts";
import { DetailsPeople, type PeopleList } from "./DetailsPeople";
import { EventKindIcon } from "./EventKindIcon";
import { PhaseTag } from "./PhaseTag";
import { eventPlaceText } from "./places";
import { SeatFill } from "./SeatFill";
import { useNow } from "./useNow";

export interface EventDetailsProps {
  e: Event;
  a: EventCardActions;
  canManage: boolean;
  onClose: () => void;
  onEdit: () => void;
  onNudge: () => void;
  onStart: () => void;
  onCancel: () => void;
  onLate: () => void;
  onCall: (userId: string) => void;
  /** Everyone the event calls. */
  invited: readonly string[];
  /** Who is in the event's voice channel now. */
  inChannelIds: readonly string[];
}

/** The side panel of one event: its facts, the user's answer, who answered what, and the organiser's tools. */
export function EventDetails({
  e,
  a,
  canManage,
  onClose,
  onEdit,
  onNudge,
  onStart,
  onCancel,
  onLate,
  onCall,
  invited,
  inChannelIds,
}: EventDetailsProps) {
  const now = useNow();
  const phase = eventPhase(e, now);
  const open = phase !== "past" && phase !== "off";
  const live = phase === "live";
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => event.key === "Escape" && onClose();
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [onClose]);
  const place = eventPlaceText(e, a.channelName);
  const answered = new Set(e.answers.map((x) => x.user_id));
  const silent = invited.filter((id) => !answered.has(id));
  const lists: PeopleList[] = [
    { title: "Идут", ids: seatedUserIds(e), callable: true },
    { title: "В запасе", ids: waitingOrder(e), callable: false },
    { title: "Может быть", ids: answersOf(e, "maybe"), callable: true },
    { title: "Не идут", ids: answersOf(e, "no"), callable: false },
    ...(canManage
      ? [{ title: "Не ответили", ids: silent, callable: true }]
      : []),
  ];
  const mine = e.answers.find((x) => x.user_id === a.me);
  const mayBeLate =
    answerOf(e, a.me) === "yes" &&
    waitingPosition(e, a.me) < 0 &&
    !mine?.late_min;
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
      <DetailsFacts e={e} now={now} place={place} invited={invited.length} />
      {e.description && <p className="ev-panel-desc">{e.description}</p>}
      {phase === "off" && e.cancel_reason && (
        <p className="ev-reason">Отменено: {e.cancel_reason}</p>
      )}
      {open && !live && (
        <div className="ev-panel-answer">
          <SeatFill e={e} who={a.who} me={a.me} faces={false} />
          <AnswerRow e={e} a={a} />
          {mayBeLate && (
            <button type="button" className="button" onClick={onLate}>
              <Icon name="alarm" size={14} />
              Опоздаю на 10 мин
            </button>
          )}
        </div>
      )}
      {live && !a.inChannel(e) && (
        <button
          type="button"
          className="button button-primary"
          onClick={() => a.onJoin(e)}
        >
          Войти в «{place}»
        </button>
      )}
      <DetailsPeople
        e={e}
        lists={lists}
        me={a.me}
        who={a.who}
        live={live}
        canManage={canManage}
        inChannelIds={inChannelIds}
        onCall={onCall}
      />
      {canManage && open && (
        <footer className="ev-panel-tools">
          {!live && (
            <>
              <button type="button" className="button" onClick={onEdit}>
                Изменить
              </button>
              <button
                type="button"
                className="button"
                disabled={silent.length === 0}
                onClick={onNudge}
              >
                Напомнить не ответившим
              </button>
              <button type="button" className="button" onClick={onStart}>
                Начать сейчас
              </button>
            </>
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
