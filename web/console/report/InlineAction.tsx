import type { HTMLAttributes } from "react";

interface InlineActionProps {
  label: string;
  placeholder: string;
  value: string;
  onChange: (value: string) => void;
  maxLength?: number;
  inputMode?: HTMLAttributes<HTMLInputElement>["inputMode"];
  action: string;
  disabled: boolean;
  onAction: () => void;
}

/** A one-line field with the button that sends it, as the report's actions lay them out. */
export function InlineAction({
  label,
  placeholder,
  value,
  onChange,
  maxLength,
  inputMode,
  action,
  disabled,
  onAction,
}: InlineActionProps) {
  return (
    <div className="report-action-row">
      <input
        className="input"
        aria-label={label}
        placeholder={placeholder}
        maxLength={maxLength}
        inputMode={inputMode}
        value={value}
        onChange={(event) => onChange(event.target.value)}
      />
      <button
        type="button"
        className="button"
        disabled={disabled}
        onClick={onAction}
      >
        {action}
      </button>
    </div>
  );
}
