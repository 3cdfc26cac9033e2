import type { RefObject } from "react";
import { cx } from "../controls/classes";
import { Icon } from "../icons/Icon";
import type { PopoverPlacement } from "./place";
import { usePlacement } from "./usePlacement";

export interface SelectOption {
  value: string;
  label: string;
  hint?: string;
  disabled?: boolean;
}

interface SelectListProps {
  listRef: RefObject<HTMLUListElement | null>;
  id: string;
  size: "m" | "s";
  options: readonly SelectOption[];
  value: string;
  active: number;
  onActive: (index: number) => void;
  onChoose: (index: number) => void;
  place: (width: number, height: number) => PopoverPlacement;
  minWidth: number;
}

export function SelectList({
  listRef,
  id,
  size,
  options,
  value,
  active,
  onActive,
  onChoose,
  place,
  minWidth,
}: SelectListProps) {
  const { style } = usePlacement(listRef, place, [options.length]);
  return (
    <ul
      ref={listRef}
      id={id}
      role="listbox"
      className={cx("popover", "select-list", `select-list-${size}`)}
      style={{ ...style, minWidth }}
      // The list lives in a portal; React would still carry its clicks to whatever
      // holds the select (a menu row, a clickable card).
      onClick={(event) => event.stopPropagation()}
    >
      {options.map((option, index) => {
        const chosen = option.value === value;
        return (
          <li
            key={option.value}
            id={`${id}-${index}`}
            role="option"
            aria-selected={chosen}
            aria-disabled={option.disabled || undefined}
            className={cx(
              "select-option",
              index === active && "is-active",
              option.disabled && "is-disabled",
            )}
            onPointerMove={() => {
              if (!option.disabled && index !== active) onActive(index);
            }}
            // The focus stays on the trigger, which owns the keys.
            onMouseDown={(event) => event.preventDefault()}
            onClick={() => onChoose(index)}
          >
            <span className="select-option-label">{option.label}</span>
            {option.hint && (
              <span className="select-option-hint">{option.hint}</span>
            )}
            {chosen && <Icon name="check" size={14} />}
          </li>
        );
      })}
    </ul>
  );
}
