import { useId } from "react";
import { parseUserLimit } from "./channelMap/userLimit";

interface UserLimitFieldProps {
  value: string;
  onChange: (value: string) => void;
  autoFocus?: boolean;
}

export function UserLimitField({
  value,
  onChange,
  autoFocus,
}: UserLimitFieldProps) {
  const id = useId();
  const invalid = parseUserLimit(value) === null;
  return (
    <div className="field">
      <label className="field-label" htmlFor={id}>
        Сколько человек может войти
      </label>
      <input
        id={id}
        className="input"
        inputMode="numeric"
        placeholder="Без лимита"
        maxLength={4}
        value={value}
        autoFocus={autoFocus}
        aria-invalid={invalid}
        aria-describedby={invalid ? `${id}-error` : undefined}
        onChange={(event) => onChange(event.target.value)}
      />
      {invalid && (
        <span id={`${id}-error`} className="error">
          Число от 1 до 500. Пусто, если без лимита
        </span>
      )}
    </div>
  );
}
