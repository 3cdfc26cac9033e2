import "./pickers.css";
import { useRef, useState } from "react";
import { Segmented } from "../../kit";
import type { EventRepeat } from "../../core/records/events";
import {
  MONTHS_GENITIVE,
  repeatDates,
  toSundayFirst,
  WEEKDAY_SHORT,
} from "../model";
import { DatePicker } from "./DatePicker";
import {
  proposedUntil,
  repeatEvery,
  toggleWeekday,
  untilEndOf,
} from "./repeatChange";

interface RepeatFieldProps {
  repeat: EventRepeat | null;
  start: Date;
  onChange: (repeat: EventRepeat | null) => void;
}

const EVERY = [
  { id: "0", label: "Нет" },
  { id: "1", label: "Каждую неделю" },
  { id: "2", label: "Раз в 2 недели" },
] as const;
/** Monday-first, as the repeat counts them. */
const WEEK = [0, 1, 2, 3, 4, 5, 6];

/** How a series repeats: every week or every other one, on which days, and until when. */
export function RepeatField({ repeat, start, onChange }: RepeatFieldProps) {
  // Switching the repeat off and on again brings back the days picked before.
  const last = useRef(repeat);
  if (repeat) last.current = repeat;
  const [picking, setPicking] = useState(false);
  const untilButton = useRef<HTMLButtonElement>(null);
  const until = repeat?.until ? new Date(repeat.until) : null;
  const every = String(
    repeat?.every_weeks ?? 0,
  ) as (typeof EVERY)[number]["id"];
  const preview =
    repeat && repeat.weekdays.length > 0
      ? `Ближайшие: ${repeatDates(
          start,
          repeat.weekdays.map(toSundayFirst),
          repeat.every_weeks,
          until,
        ).join(", ")}`
      : "Отметьте дни";
  return (
    <div className="field ev-repeat">
      <span className="field-label">Повтор</span>
      <Segmented
        label="Повтор"
        value={every}
        options={EVERY}
        onChange={(id) =>
          onChange(
            repeatEvery(
              Number(id) as 0 | 1 | 2,
              last.current,
              start,
              new Date(),
            ),
          )
        }
      />
      {repeat && (
        <>
          <div className="ev-weekdays" role="group" aria-label="Дни недели">
            {WEEK.map((day) => (
              <button
                key={day}
                type="button"
                className="tag ev-weekday"
                aria-pressed={repeat.weekdays.includes(day)}
                onClick={() => onChange(toggleWeekday(repeat, day))}
              >
                {WEEKDAY_SHORT[toSundayFirst(day)]}
              </button>
            ))}
          </div>
          <div className="ev-until" role="group" aria-label="До какого дня">
            <button
              type="button"
              className="tag"
              aria-pressed={until === null}
              onClick={() => {
                setPicking(false);
                onChange({ ...repeat, until: null });
              }}
            >
              Без конца
            </button>
            <span className="ev-date-wrap">
              <button
                ref={untilButton}
                type="button"
                className="tag"
                aria-pressed={until !== null}
                aria-expanded={picking}
                onClick={() => {
                  if (!until)
                    onChange({ ...repeat, until: proposedUntil(start) });
                  setPicking((open) => !open);
                }}
              >
                {until
                  ? `До ${until.getDate()} ${MONTHS_GENITIVE[until.getMonth()]}`
                  : "До даты"}
              </button>
              {picking && (
                <DatePicker
                  value={until}
                  min={start}
                  label="До какого дня повторять"
                  keep={untilButton}
                  onClose={() => setPicking(false)}
                  onPick={(day) => {
                    onChange({ ...repeat, until: untilEndOf(day) });
                    setPicking(false);
                    untilButton.current?.focus();
                  }}
                />
              )}
            </span>
          </div>
          <span className="hint">{preview}</span>
        </>
      )}
    </div>
  );
}
