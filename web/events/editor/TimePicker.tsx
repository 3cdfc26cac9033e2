import "./pickers.css";
import { useEffect, useId, useRef, useState } from "react";
import { comboboxProps } from "./comboboxProps";
import { atMinutes, parseTimeText } from "./draft";
import { minutesText, stepQuarter, TIME_CHOICES } from "./timeChoices";

interface TimePickerProps {
  value: Date;
  onChange: (value: Date) => void;
  id?: string;
}

const SCROLL_OFFSET_PX = 64;

/**
 * A time of day, typed or picked from the quarter hours; arrows step by a quarter. Leaving
 * the field shows the time in force again.
 */
export function TimePicker({ value, onChange, id }: TimePickerProps) {
  const minutes = value.getHours() * 60 + value.getMinutes();
  const shown = minutesText(minutes);
  const [text, setText] = useState(shown);
  const [open, setOpen] = useState(false);
  const list = useRef<HTMLUListElement>(null);
  const listId = useId();
  useEffect(() => setText(shown), [shown]);
  useEffect(() => {
    if (!open || !list.current) return;
    const chosen = list.current.querySelector<HTMLElement>(
      '[aria-selected="true"]',
    );
    if (chosen) list.current.scrollTop = chosen.offsetTop - SCROLL_OFFSET_PX;
  }, [open, minutes]);
  const set = (next: number) => onChange(atMinutes(value, next));
  return (
    <span className="ev-timepicker">
      <input
        id={id}
        className="input ev-time"
        {...comboboxProps(open, listId, setOpen)}
        aria-autocomplete="list"
        inputMode="numeric"
        maxLength={5}
        aria-label="Время"
        value={text}
        onChange={(event) => {
          setText(event.target.value);
          setOpen(true);
          const typed = parseTimeText(event.target.value);
          if (typed !== null) set(typed);
        }}
        onKeyDown={(event) => {
          if (event.key === "ArrowDown" || event.key === "ArrowUp") {
            event.preventDefault();
            setOpen(true);
            set(stepQuarter(minutes, event.key === "ArrowDown" ? 1 : -1));
          } else if (event.key === "Enter") {
            event.preventDefault();
            setOpen(false);
          } else if (event.key === "Escape" && open) {
            event.stopPropagation();
            setOpen(false);
          }
        }}
        onBlur={() => {
          setText(shown);
          setOpen(false);
        }}
      />
      {open && (
        <ul
          ref={list}
          id={listId}
          className="ev-time-list"
          role="listbox"
          aria-label="Время"
        >
          {TIME_CHOICES.map((choice) => (
            <li
              key={choice}
              role="option"
              aria-selected={choice === minutes}
              className={choice === minutes ? "is-on" : undefined}
              // Picked on the press, before the field loses its focus and closes the list.
              onPointerDown={(event) => {
                event.preventDefault();
                set(choice);
                setOpen(false);
              }}
            >
              {minutesText(choice)}
            </li>
          ))}
        </ul>
      )}
    </span>
  );
}
