import "./pickers.css";
import { useRef, useState } from "react";
import { Icon } from "../../kit";
import {
  addDays,
  dayDiff,
  dayKey,
  inText,
  MONTHS_GENITIVE,
  WEEKDAY_SHORT,
} from "../model";
import { DatePicker } from "./DatePicker";
import { TimePicker } from "./TimePicker";

interface WhenFieldProps {
  value: Date;
  onChange: (value: Date) => void;
  now: Date;
  quick?: boolean;
  label?: string;
}

const SATURDAY = 6;

/** The day the tag means, at the value's time of day. */
function onDay(value: Date, day: Date): Date {
  const next = new Date(value);
  next.setFullYear(day.getFullYear(), day.getMonth(), day.getDate());
  return next;
}

/** The next Saturday; a week on when today is one. */
export function nextSaturday(now: Date): Date {
  return addDays(now, (SATURDAY - now.getDay() + 7) % 7 || 7);
}

/** "Сегодня, 10 июня", "Завтра, 11 июня" or "чт, 12 июня". */
export function dateButtonText(value: Date, now: Date): string {
  const near = dayDiff(now, value);
  const word =
    near === 0
      ? "Сегодня"
      : near === 1
        ? "Завтра"
        : WEEKDAY_SHORT[value.getDay()];
  return `${word}, ${value.getDate()} ${MONTHS_GENITIVE[value.getMonth()]}`;
}

export function WhenField({
  value,
  onChange,
  now,
  quick = true,
  label = "Дата",
}: WhenFieldProps) {
  const [picking, setPicking] = useState(false);
  const opener = useRef<HTMLButtonElement>(null);
  const tags = [
    { label: "Сегодня", day: now },
    { label: "Завтра", day: addDays(now, 1) },
    { label: "Сб", day: nextSaturday(now) },
  ];
  const future = value.getTime() > now.getTime();
  const text = dateButtonText(value, now);
  return (
    <div className="ev-when">
      <div className="ev-when-row">
        <span className="ev-date-wrap">
          <button
            ref={opener}
            type="button"
            className="input ev-date"
            aria-label={`${label}: ${text}`}
            aria-expanded={picking}
            onClick={() => setPicking((open) => !open)}
          >
            <Icon name="calendar" size={14} />
            {text}
          </button>
          {picking && (
            <DatePicker
              value={value}
              min={now}
              label="Выбор даты"
              keep={opener}
              onClose={() => setPicking(false)}
              onPick={(day) => {
                onChange(onDay(value, day));
                setPicking(false);
                opener.current?.focus();
              }}
            />
          )}
        </span>
        <TimePicker value={value} onChange={onChange} />
        {quick &&
          tags.map((tag) => (
            <button
              key={tag.label}
              type="button"
              className="tag ev-day-tag"
              aria-pressed={dayKey(value) === dayKey(tag.day)}
              onClick={() => onChange(onDay(value, tag.day))}
            >
              {tag.label}
            </button>
          ))}
      </div>
      {future ? (
        <p className="hint">Начнётся {inText(value, now)}</p>
      ) : (
        <p className="hint ev-error" role="alert">
          Это время уже прошло
        </p>
      )}
    </div>
  );
}
