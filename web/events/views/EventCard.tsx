import { Icon } from "../../kit";
import type { Event } from "../../core/records/events";
import type { EventCardActions } from "../controller/useEventsController";
import { eventPhase, eventWhenText, goingAnswers } from "../model";
import { AnswerRow } from "./AnswerRow";
import { EventKindIcon } from "./EventKindIcon";
import { PhaseTag } from "./PhaseTag";
import { eventPlaceIcon, eventPlaceText } from "./places";
import { SeatFill } from "./SeatFill";
import { useNow } from "./useNow";

/** The card an event leaves in a text channel, following the event as it changes. */
export function EventCard({ e, a }: { e: Event; a: EventCardActions }) {
  const now = useNow();
  const phase = eventPhase(e, now);
  const done = phase === "past" || phase === "off";
  const classes = ["ev-card"];
  if (done) classes.push("is-done");
  if (phase === "off") classes.push("is-off");
  return (
    <section className={classes.join(" ")} data-evc={e.id}>
      <header className="ev-card-head">
        <EventKindIcon kind={e.kind} large />
        <button type="button" className="ev-name" onClick={() => a.onOpen(e)}>
          {e.name}
        </button>
        <PhaseTag e={e} now={now} />
      </header>
      <ul className="ev-facts">
        <li>
          <Icon name="clock" size={14} />
          {eventWhenText(e, new Date(now))}
        </li>
        <li>
          <Icon name={eventPlaceIcon(e)} size={14} />
          {eventPlaceText(e, a.channelName)}
        </li>
      </ul>
      {phase === "off" ? (
        e.cancel_reason && (
          <p className="ev-reason">Причина: {e.cancel_reason}</p>
        )
      ) : phase === "past" ? (
        <p className="ev-came">
          Пришли {e.answers.filter((x) => x.came).length} из{" "}
          {e.cap || goingAnswers(e).length}
        </p>
      ) : (
        <>
          <SeatFill e={e} who={a.who} me={a.me} />
          <AnswerRow e={e} a={a}>
            {phase === "live" && !a.inChannel(e) && (
              <button
                type="button"
                className="button button-primary button-small"
                onClick={() => a.onJoin(e)}
              >
                <Icon name="logIn" size={14} />
                Войти
              </button>
            )}
          </AnswerRow>
          {e.created_by === a.me && <LateLine e={e} a={a} />}
        </>
      )}
    </section>
  );
}

function LateLine({ e, a }: { e: Event; a: EventCardActions }) {
  const late = e.answers.filter((x) => x.answer === "yes" && x.late_min);
  if (late.length === 0) return null;
  const names = late
    .map((x) => `${a.who(x.user_id)?.display_name ?? "?"} на ${x.late_min} мин`)
    .join(", ");
  return (
    <p className="ev-late">
      <Icon name="alarm" size={14} />
      Опоздают: {names}
    </p>
  );
}
