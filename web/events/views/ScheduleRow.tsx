import type { CSSProperties } from "react";
import { Icon } from "../../kit";
import type { Event } from "../../core/records/events";
import type { EventCardActions } from "../controller/useEventsController";
import { eventPhase, goingAnswers, hourMinuteText } from "../model";
import { AnswerButtons } from "./AnswerButtons";
import { EventKindIcon } from "./EventKindIcon";
import { Faces } from "./Faces";
import { eventPlaceText } from "./places";
import { SeatsCount } from "./SeatsCount";
import { InviteOnlyTag } from "./tags";

interface ScheduleRowProps {
  e: Event;
  a: EventCardActions;
  now: number;
  home?: boolean;
  communityName?: string;
  i: number;
}

const STAGGER_MAX = 8;

export function ScheduleRow({
  e,
  a,
  now,
  home,
  communityName,
  i,
}: ScheduleRowProps) {
  const phase = eventPhase(e, now);
  const done = phase === "past" || phase === "off";
  const classes = ["ev-row"];
  if (home) classes.push("ev-row--home");
  if (done) classes.push("is-dim");
  if (phase === "off") classes.push("is-off");
  const going = goingAnswers(e);
  return (
    <li
      className={classes.join(" ")}
      data-evr={e.id}
      style={{ "--i": Math.min(i, STAGGER_MAX) } as CSSProperties}
    >
      <span className="ev-row-time">
        {hourMinuteText(new Date(e.starts_at))}
      </span>
      <EventKindIcon kind={e.kind} />
      <button type="button" className="ev-row-main" onClick={() => a.onOpen(e)}>
        <span className="ev-row-name">
          {e.name}
          {e.repeat && <Icon name="repeat" size={12} />}
        </span>
        <span className="ev-row-place">
          {home && communityName ? `${communityName} · ` : ""}
          {eventPlaceText(e, a.channelName)}
        </span>
      </button>
      {phase === "live" ? (
        <span className="tag ev-tag is-live">Идёт</span>
      ) : (
        <span className="ev-row-seats">
          <SeatsCount e={e} />
        </span>
      )}
      {!home && <Faces ids={going} who={a.who} max={3} size={20} />}
      <span className="ev-row-end">
        {phase === "off" ? (
          "Отменено"
        ) : phase === "past" ? (
          `пришли ${e.answers.filter((x) => x.came).length} из ${e.cap || going.length}`
        ) : a.canAnswer(e) ? (
          <AnswerButtons
            e={e}
            me={a.me}
            onAnswer={(answer) => a.onAnswer(e, answer)}
          />
        ) : (
          <InviteOnlyTag />
        )}
      </span>
    </li>
  );
}
