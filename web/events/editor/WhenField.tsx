import { addDays, dayKey, inText } from "../model";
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

const pad = (n: number) => String(n).padStart(2, "0");
const dateInputText = (d: Date) =>
  `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`;

export function WhenField({
  value,
  onChange,
  now,
  quick = true,
  label = "Дата",
}: WhenFieldProps) {
  const tags = [
    { label: "Сегодня", day: now },
    { label: "Завтра", day: addDays(now, 1) },
    { label: "Сб", day: nextSaturday(now) },
  ];
  const future = value.getTime() > now.getTime();
  return (
    <div className="ev-when">
      <div className="ev-when-row">
        <input
          type="date"
          className="input ev-date"
          aria-label={label}
          min={dateInputText(now)}
          value={dateInputText(value)}
          onChange={(event) => {
            const [y, m, d] = event.target.value.split("-").map(Number);
            if (!y || !m || !d) return;
            onChange(onDay(value, new Date(y, m - 1, d)));
          }}
        />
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
