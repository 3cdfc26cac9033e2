import { useState } from "react";
import { Dialog, DialogActions, Icon, Segmented, Switch } from "../../kit";
import { addDays } from "../model";
import { WhenField } from "../editor/WhenField";
import { FieldError } from "../editor/FieldError";
import { useSaving } from "../editor/useSaving";

export interface PollDraft {
  question: string;
  kind: "plain" | "time";
  options: string[];
  times: string[];
  multi: boolean;
  anonymous: boolean;
  closes_in_min: number | null;
}

interface QuickPollDialogProps {
  channelName: string;
  time?: boolean;
  onSave: (draft: PollDraft) => Promise<unknown>;
  onClose: () => void;
}

const MIN_OPTIONS = 2;
const MAX_OPTIONS = 10;
const DEADLINES = [
  { id: "60", label: "1 ч" },
  { id: "1440", label: "1 день" },
  { id: "4320", label: "3 дня" },
  { id: "0", label: "Без срока" },
] as const;
type Deadline = (typeof DEADLINES)[number]["id"];

const at = (now: Date, days: number, hour: number) => {
  const day = addDays(now, days);
  day.setHours(hour, 0, 0, 0);
  return day;
};

/** The proposed times: 4 days ahead at 18:00 and 20:00, 5 days ahead at 19:00. */
export const firstTimes = (now: Date) => [
  at(now, 4, 18),
  at(now, 4, 20),
  at(now, 5, 19),
];

export function QuickPollDialog({
  channelName,
  time = false,
  onSave,
  onClose,
}: QuickPollDialogProps) {
  const [kind, setKind] = useState<"plain" | "time">(time ? "time" : "plain");
  const [question, setQuestion] = useState("");
  const [texts, setTexts] = useState(["", ""]);
  const [times, setTimes] = useState(() => firstTimes(new Date()));
  const [multi, setMulti] = useState(false);
  const [anonymous, setAnonymous] = useState(false);
  const [deadline, setDeadline] = useState<Deadline>("1440");
  const [tried, setTried] = useState(false);
  const { busy, error, run } = useSaving("Не получилось опубликовать");

  const now = new Date();
  const filled = texts.map((t) => t.trim()).filter((t) => t !== "");
  const questionError =
    question.trim() === "" ? "Напишите, о чём спрашиваете" : "";
  const optionsError =
    kind === "time"
      ? times.some((t) => t.getTime() <= now.getTime())
        ? "Одно из времён уже прошло, поправьте его"
        : ""
      : filled.length < MIN_OPTIONS
        ? `Нужно хотя бы два варианта, сейчас ${filled.length}`
        : "";
  const count = kind === "time" ? times.length : texts.length;

  const publish = async () => {
    setTried(true);
    if (questionError || optionsError) return;
    await run(() =>
      onSave({
        question: question.trim(),
        kind,
        options: filled,
        times: times.map((t) => t.toISOString()),
        multi: kind === "plain" && multi,
        anonymous: kind === "plain" && anonymous,
        closes_in_min: deadline === "0" ? null : Number(deadline),
      }),
    );
  };

  const remove = (i: number) =>
    kind === "time"
      ? setTimes((list) => list.filter((_, n) => n !== i))
      : setTexts((list) => list.filter((_, n) => n !== i));
  const add = () =>
    kind === "time"
      ? setTimes((list) => {
          const next = new Date(list[list.length - 1]);
          next.setDate(next.getDate() + 1);
          return [...list, next];
        })
      : setTexts((list) => [...list, ""]);

  return (
    <Dialog
      title={`Опрос в #${channelName}`}
      size="m"
      onClose={onClose}
      actions={
        <DialogActions
          label="Опубликовать"
          disabled={busy}
          onCancel={onClose}
          onConfirm={() => void publish()}
        />
      }
    >
      <div className="ev-editor ev-quick-poll">
        <Segmented
          label="Вид опроса"
          value={kind}
          onChange={setKind}
          options={[
            { id: "plain", label: "Обычный" },
            { id: "time", label: "Варианты времени" },
          ]}
        />
        <label className="field">
          <span className="field-label">Вопрос</span>
          <input
            className="input"
            autoFocus
            maxLength={120}
            placeholder={kind === "time" ? "Когда сыграем?" : "Какую карту?"}
            value={question}
            onChange={(event) => setQuestion(event.target.value)}
          />
          <FieldError text={tried && questionError} />
        </label>
        <div className="field">
          <span className="field-label">
            {kind === "time"
              ? "Варианты: день и время"
              : "Варианты, от 2 до 10"}
          </span>
          {Array.from({ length: count }, (_, i) => (
            <div key={i} className="ev-poll-option">
              {kind === "time" ? (
                <WhenField
                  quick={false}
                  now={now}
                  label={`Вариант ${i + 1}`}
                  value={times[i]}
                  onChange={(value) =>
                    setTimes((list) =>
                      list.map((t, n) => (n === i ? value : t)),
                    )
                  }
                />
              ) : (
                <input
                  className="input"
                  maxLength={80}
                  placeholder={`Вариант ${i + 1}`}
                  aria-label={`Вариант ${i + 1}`}
                  value={texts[i]}
                  onChange={(event) =>
                    setTexts((list) =>
                      list.map((t, n) => (n === i ? event.target.value : t)),
                    )
                  }
                />
              )}
              {count > MIN_OPTIONS && (
                <button
                  type="button"
                  className="icon-button"
                  aria-label={`Убрать вариант ${i + 1}`}
                  onClick={() => remove(i)}
                >
                  <Icon name="close" size={14} />
                </button>
              )}
            </div>
          ))}
          {count < MAX_OPTIONS && (
            <button
              type="button"
              className="button button-quiet button-small"
              onClick={add}
            >
              <Icon name="plus" size={14} />
              Ещё вариант
            </button>
          )}
          {kind === "time" && (
            <p className="hint">
              Каждый отметит «Могу» или «Не могу». Лучшее время вы потом
              назначите.
            </p>
          )}
          <FieldError text={tried && optionsError} />
        </div>
        {kind === "plain" && (
          <>
            <Switch checked={multi} onChange={setMulti}>
              Несколько ответов
            </Switch>
            <Switch checked={anonymous} onChange={setAnonymous}>
              Анонимно
            </Switch>
            {anonymous && (
              <p className="hint">Видно только, сколько за вариант, без лиц</p>
            )}
          </>
        )}
        <div className="field">
          <span className="field-label">Срок</span>
          <Segmented<Deadline>
            label="Срок"
            value={deadline}
            onChange={setDeadline}
            options={DEADLINES}
          />
        </div>
        <FieldError text={error} />
      </div>
    </Dialog>
  );
}
