import { useEffect, useState } from "react";
import { hourMinuteText } from "../model";
import { atMinutes, parseTimeText } from "./draft";

interface TimePickerProps {
  value: Date;
  onChange: (value: Date) => void;
  id?: string;
}

/** A typed time of day; leaving the field shows the time in force again. */
export function TimePicker({ value, onChange, id }: TimePickerProps) {
  const shown = hourMinuteText(value);
  const [text, setText] = useState(shown);
  useEffect(() => setText(shown), [shown]);
  return (
    <input
      id={id}
      className="input ev-time"
      inputMode="numeric"
      maxLength={5}
      aria-label="Время"
      value={text}
      onChange={(event) => {
        setText(event.target.value);
        const minutes = parseTimeText(event.target.value);
        if (minutes !== null) onChange(atMinutes(value, minutes));
      }}
      onBlur={() => setText(shown)}
    />
  );
}
