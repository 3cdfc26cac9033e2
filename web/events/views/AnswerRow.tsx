import type { ReactNode } from "react";
import type { Event } from "../../core/records/events";
import type { EventCardActions } from "../controller/useEventsController";
import { AnswerChoice } from "./AnswerChoice";
import { InviteOnlyTag, ReserveTag } from "./tags";

/** The user's answer buttons (or why there are none) and their place on the waiting list. */
export function AnswerRow({
  e,
  a,
  children,
}: {
  e: Event;
  a: EventCardActions;
  children?: ReactNode;
}) {
  return (
    <div className="ev-card-actions">
      {a.canAnswer(e) ? (
        <AnswerChoice
          e={e}
          me={a.me}
          onAnswer={(answer) => a.onAnswer(e, answer)}
        />
      ) : (
        <InviteOnlyTag />
      )}
      <ReserveTag e={e} me={a.me} />
      {children}
    </div>
  );
}
