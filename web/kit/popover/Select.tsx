import { useEffect, useId, useRef, useState, type KeyboardEvent } from "react";
import { cx } from "../controls/classes";
import { Icon } from "../icons/Icon";
import {
  firstEnabled,
  lastEnabled,
  nextEnabled,
  typedCharacter,
} from "./listNav";
import { LIST_GAP, placePopover } from "./place";
import { Portal } from "./Portal";
import { SelectList, type SelectOption } from "./SelectList";
import { useDismiss, type DismissReason } from "./useDismiss";

export type { SelectOption };

interface SelectProps {
  value: string;
  options: readonly SelectOption[];
  onChange: (value: string) => void;
  disabled?: boolean;
  size?: "m" | "s";
  placeholder?: string;
  className?: string;
  id?: string;
  "aria-label"?: string;
}

// Searching by a typed letter starts after the active option and wraps, so pressing
// the same letter again walks through every option that begins with it.
function findByLetter(
  options: readonly SelectOption[],
  from: number,
  letter: string,
): number {
  const wanted = letter.toLocaleLowerCase();
  for (let i = 1; i <= options.length; i++) {
    const at = (from + i) % options.length;
    const option = options[at]!;
    if (!option.disabled && option.label.toLocaleLowerCase().startsWith(wanted))
      return at;
  }
  return from;
}

export function Select({
  value,
  options,
  onChange,
  disabled,
  size = "m",
  placeholder = "Выберите",
  className,
  id,
  "aria-label": ariaLabel,
}: SelectProps) {
  const [open, setOpen] = useState(false);
  const [active, setActive] = useState(0);
  const trigger = useRef<HTMLButtonElement>(null);
  const list = useRef<HTMLUListElement>(null);
  const listId = `${useId()}-list`;
  const selected = options.findIndex((o) => o.value === value);
  const enabled = options.map((o) => !o.disabled);

  const close = () => setOpen(false);
  const show = () => {
    if (disabled || options.length === 0) return;
    setActive(selected >= 0 ? selected : 0);
    setOpen(true);
  };
  const choose = (index: number) => {
    const option = options[index];
    if (!option || option.disabled) return;
    close();
    trigger.current?.focus();
    if (option.value !== value) onChange(option.value);
  };

  useDismiss(open, [trigger, list], (reason: DismissReason) => {
    close();
    if (reason === "escape") trigger.current?.focus();
  });

  useEffect(() => {
    if (!open) return;
    list.current
      ?.querySelector(".select-option.is-active")
      ?.scrollIntoView?.({ block: "nearest" });
  }, [open, active]);

  const onKeyDown = (event: KeyboardEvent<HTMLButtonElement>) => {
    const key = event.key;
    if (!open) {
      if (["ArrowDown", "ArrowUp", "Enter", " "].includes(key)) {
        event.preventDefault();
        show();
      }
      return;
    }
    const moves: Record<string, () => number> = {
      ArrowDown: () => nextEnabled(enabled, active, 1),
      ArrowUp: () => nextEnabled(enabled, active, -1),
      Home: () => firstEnabled(enabled),
      End: () => lastEnabled(enabled),
    };
    const move = moves[key];
    if (move) {
      event.preventDefault();
      const to = move();
      if (to >= 0) setActive(to);
    } else if (key === "Enter" || key === " ") {
      event.preventDefault();
      choose(active);
    } else if (key === "Tab") {
      close();
    } else {
      const letter = typedCharacter(event);
      if (letter) setActive(findByLetter(options, active, letter));
    }
  };

  const current = selected >= 0 ? options[selected] : undefined;
  return (
    <>
      <button
        ref={trigger}
        type="button"
        id={id}
        className={cx("select", `select-${size}`, open && "is-open", className)}
        aria-haspopup="listbox"
        aria-expanded={open}
        aria-controls={open ? listId : undefined}
        aria-activedescendant={open ? `${listId}-${active}` : undefined}
        aria-label={ariaLabel}
        disabled={disabled}
        onClick={() => (open ? close() : show())}
        onKeyDown={onKeyDown}
        // Space activates a button when it is released; the list already opened or
        // chose on the press, so the release must not toggle it back.
        onKeyUp={(event) => {
          if (event.key === " ") event.preventDefault();
        }}
      >
        <span className={cx("select-value", !current && "is-placeholder")}>
          {current ? current.label : placeholder}
        </span>
        <Icon name="chevronDown" size={size === "s" ? 12 : 14} />
      </button>
      {open && (
        <Portal>
          <SelectList
            listRef={list}
            id={listId}
            size={size}
            options={options}
            value={value}
            active={active}
            onActive={setActive}
            onChoose={choose}
            place={(width, height) =>
              placePopover(
                trigger.current!.getBoundingClientRect(),
                width,
                height,
                "bottom",
                "start",
                LIST_GAP,
              )
            }
            minWidth={trigger.current?.offsetWidth ?? 0}
          />
        </Portal>
      )}
    </>
  );
}
