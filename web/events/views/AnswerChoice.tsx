import { useState } from "react";
import { Icon } from "../../kit";
import type { Event, EventAnswerKind } from "../../core/records/events";
import { ANSWER_KINDS, answerOf, wouldWait } from "../model";

interface AnswerChoiceProps {
  e: Event;
  me: string;
  onAnswer: (answer: EventAnswerKind) => void;
  small?: boolean;
}

const WAIT_LABEL = "В запас";

/** The three answers; a "yes" that would only reach the waiting list says so. */
export function AnswerChoice({ e, me, onAnswer, small }: AnswerChoiceProps) {
  const [just, setJust] = useState<EventAnswerKind | null>(null);
  const mine = answerOf(e, me);
  const waits = wouldWait(e, me);
  return (
    <div
      className={small ? "ev-ans ev-ans--s" : "ev-ans"}
      role="group"
      aria-label={`Ваш ответ на «${e.name}»`}
    >
      {[...ANSWER_KINDS].map(([kind, info]) => (
        <button
          key={kind}
          type="button"
          className={just === kind ? "ev-a is-just" : "ev-a"}
          data-k={kind}
          aria-pressed={mine === kind}
          onAnimationEnd={() => setJust(null)}
          onClick={() => {
            if (kind === mine) return;
            setJust(kind);
            onAnswer(kind);
          }}
        >
          <Icon name={info.icon} size={14} />
          {kind === "yes" && waits ? WAIT_LABEL : info.label}
        </button>
      ))}
    </div>
  );
}
