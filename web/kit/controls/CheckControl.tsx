import type { ReactNode } from "react";
import { Icon } from "../icons/Icon";
import { cx } from "./classes";

export interface CheckProps {
  checked: boolean;
  onChange: (checked: boolean) => void;
  disabled?: boolean;
  children?: ReactNode;
  className?: string;
  "aria-label"?: string;
}

interface CheckControlProps extends CheckProps {
  variant: "check" | "switch";
}

// A native check box keeps keyboard, form and screen-reader behaviour; only its look
// is replaced by the drawn box or track.
export function CheckControl({
  variant,
  checked,
  onChange,
  disabled,
  children,
  className,
  "aria-label": ariaLabel,
}: CheckControlProps) {
  const isSwitch = variant === "switch";
  return (
    <label
      className={cx(
        "check",
        isSwitch && "switch",
        checked && "is-checked",
        disabled && "is-disabled",
        className,
      )}
    >
      <input
        type="checkbox"
        className="check-input visually-hidden"
        role={isSwitch ? "switch" : undefined}
        checked={checked}
        disabled={disabled}
        aria-label={ariaLabel}
        onChange={(event) => onChange(event.currentTarget.checked)}
      />
      {isSwitch ? (
        <span className="switch-track" aria-hidden="true">
          <span className="switch-thumb" />
        </span>
      ) : (
        <span className="check-box" aria-hidden="true">
          {checked && <Icon name="check" size={12} />}
        </span>
      )}
      {children != null && <span className="check-label">{children}</span>}
    </label>
  );
}
