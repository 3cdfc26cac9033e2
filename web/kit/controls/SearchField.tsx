import { useRef, type KeyboardEvent } from "react";
import { Icon } from "../icons/Icon";
import { cx } from "./classes";

interface SearchFieldProps {
  value: string;
  onChange: (text: string) => void;
  placeholder?: string;
  className?: string;
  "aria-label"?: string;
}

export function SearchField({
  value,
  onChange,
  placeholder = "Найти",
  className,
  "aria-label": ariaLabel,
}: SearchFieldProps) {
  const input = useRef<HTMLInputElement>(null);

  // The first Escape empties the field; only an empty field lets it through to close
  // the dialog or popover around it.
  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key !== "Escape" || value === "") return;
    event.preventDefault();
    event.stopPropagation();
    onChange("");
  };

  return (
    <div className={cx("search-field", className)}>
      <Icon name="search" size={15} className="search-field-icon" />
      <input
        ref={input}
        className="input search-field-input"
        type="text"
        inputMode="search"
        value={value}
        placeholder={placeholder}
        aria-label={ariaLabel ?? placeholder}
        onChange={(event) => onChange(event.currentTarget.value)}
        onKeyDown={onKeyDown}
      />
      {value !== "" && (
        <button
          type="button"
          className="search-field-clear"
          aria-label="Очистить"
          data-tip="Очистить"
          onClick={() => {
            onChange("");
            input.current?.focus();
          }}
        >
          <Icon name="close" size={12} />
        </button>
      )}
    </div>
  );
}
