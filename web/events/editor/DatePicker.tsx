import "./pickers.css";
import { useEffect, useRef, useState, type RefObject } from "react";
import { Icon } from "../../kit";
import {
  addDays,
  dayDiff,
  dayKey,
  MONTH_NAMES,
  MONTHS_GENITIVE,
  WEEKDAY_NAMES,
  WEEKDAY_SHORT,
} from "../model";
import { monthDays } from "./monthDays";
import { useOutsideClose } from "./useOutsideClose";

interface DatePickerProps {
  value: Date | null;
  /** The earliest day that may be picked. */
  min: Date;
  onPick: (day: Date) => void;
  label: string;
  onClose: () => void;
  /** The element that opened the picker: a press on it is not a press outside. */
  keep?: RefObject<Element | null>;
}

const HEADS = [1, 2, 3, 4, 5, 6, 0].map((d) => WEEKDAY_SHORT[d]);
const STEPS: Record<string, number> = {
  ArrowLeft: -1,
  ArrowRight: 1,
  ArrowUp: -7,
  ArrowDown: 7,
};

/** A month grid, weeks from Monday, days before the earliest one disabled; arrows walk the days. */
export function DatePicker({
  value,
  min,
  onPick,
  label,
  onClose,
  keep,
}: DatePickerProps) {
  const enabled = (day: Date) => dayDiff(min, day) >= 0;
  const [focused, setFocused] = useState(() =>
    value && enabled(value) ? addDays(value, 0) : addDays(min, 0),
  );
  const [month, setMonth] = useState({
    year: focused.getFullYear(),
    month: focused.getMonth(),
  });
  const box = useRef<HTMLDivElement>(null);
  useOutsideClose(keep ? [box, keep] : [box], onClose);
  const focusKey = dayKey(focused);
  useEffect(() => {
    box.current
      ?.querySelector<HTMLButtonElement>(`[data-day="${focusKey}"]`)
      ?.focus();
  }, [focusKey, month]);

  const moveMonth = (delta: number) =>
    setMonth(({ year, month }) => {
      const next = new Date(year, month + delta, 1);
      return { year: next.getFullYear(), month: next.getMonth() };
    });
  const walk = (delta: number) => {
    const next = addDays(focused, delta);
    if (!enabled(next)) return;
    setFocused(next);
    setMonth({ year: next.getFullYear(), month: next.getMonth() });
  };
  const today = new Date();
  return (
    <div
      ref={box}
      className="ev-datepicker"
      role="dialog"
      aria-label={label}
      onKeyDown={(event) => {
        const step = STEPS[event.key];
        if (step === undefined) return;
        event.preventDefault();
        walk(step);
      }}
    >
      <header className="ev-dp-head">
        <button
          type="button"
          className="icon-button"
          aria-label="Предыдущий месяц"
          onClick={() => moveMonth(-1)}
        >
          <Icon name="chevronLeft" size={14} />
        </button>
        <strong>
          {MONTH_NAMES[month.month]} {month.year}
        </strong>
        <button
          type="button"
          className="icon-button"
          aria-label="Следующий месяц"
          onClick={() => moveMonth(1)}
        >
          <Icon name="chevronRight" size={14} />
        </button>
      </header>
      <div className="ev-dp-grid">
        {HEADS.map((head) => (
          <span key={head} className="ev-dp-wd">
            {head}
          </span>
        ))}
        {monthDays(month.year, month.month).map((day, i) =>
          day === null ? (
            <span key={`gap${i}`} />
          ) : (
            <button
              key={dayKey(day)}
              type="button"
              data-day={dayKey(day)}
              tabIndex={dayKey(day) === focusKey ? 0 : -1}
              disabled={!enabled(day)}
              className={[
                "ev-dp-day",
                value && dayKey(day) === dayKey(value) ? "is-on" : "",
                dayKey(day) === dayKey(today) ? "is-today" : "",
              ]
                .filter(Boolean)
                .join(" ")}
              aria-label={`${day.getDate()} ${MONTHS_GENITIVE[day.getMonth()]}, ${WEEKDAY_NAMES[day.getDay()]}`}
              onClick={() => onPick(day)}
            >
              {day.getDate()}
            </button>
          ),
        )}
      </div>
    </div>
  );
}
