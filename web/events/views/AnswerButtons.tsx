import { useRef, useState } from "react";
import { Icon, useDismiss } from "../../kit";
import type { Event, EventAnswerKind } from "../../core/records/events";
import { ANSWER_KINDS, answerOf, wouldWait } from "../model";
import { AnswerChoice } from "./AnswerChoice";
import { waitingPlace } from "./places";

interface AnswerButtonsProps {
  e: Event;
  me: string;
  onAnswer: (answer: EventAnswerKind) => void;
}

/** A schedule row's answer: one button before answering, then the answer that opens a choice. */
export function AnswerButtons({ e, me, onAnswer }: AnswerButtonsProps) {
  const [open, setOpen] = useState(false);
  const button = useRef<HTMLButtonElement>(null);
  const pop = useRef<HTMLDivElement>(null);
  useDismiss(open, [pop, button], (reason) => {
    setOpen(false);
    if (reason === "escape") button.current?.focus();
  });
  const mine = answerOf(e, me);
  if (mine === "") {
    return (
      <button
        type="button"
        className="button button-small ev-go"
        onClick={() => onAnswer("yes")}
      >
        {wouldWait(e, me) ? "В запас" : "Иду"}
      </button>
    );
  }
  const info = ANSWER_KINDS.get(mine)!;
  const place = waitingPlace(e, me);
  const label = place > 0 ? `В запасе, ${place}-й` : info.label;
  return (
    <span className="ev-mine-wrap">
      <button
        ref={button}
        type="button"
        className="ev-mine"
        data-k={mine}
        aria-label={`Ваш ответ: ${label}, изменить`}
        aria-expanded={open}
        onClick={() => setOpen((now) => !now)}
      >
        <Icon name={info.icon} size={14} />
        {label}
        <Icon name="chevronDown" size={12} />
      </button>
      {open && (
        <div
          ref={pop}
          className="ev-mine-pop"
          role="dialog"
          aria-label="Изменить ответ"
        >
          <AnswerChoice
            e={e}
            me={me}
            small
            onAnswer={(answer) => {
              setOpen(false);
              onAnswer(answer);
            }}
          />
        </div>
      )}
    </span>
  );
}
