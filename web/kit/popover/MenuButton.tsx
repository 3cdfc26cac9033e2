import { useRef, useState, type ReactNode } from "react";
import { cx } from "../controls/classes";
import { Icon } from "../icons/Icon";
import type { IconName } from "../icons/icons";
import { Menu } from "./Menu";
import type { MenuCloseReason, MenuItem } from "./menuTypes";
import type { PopoverAlign } from "./place";

interface MenuButtonProps {
  items: readonly MenuItem[];
  label: string;
  icon?: IconName;
  children?: ReactNode;
  className?: string;
  align?: PopoverAlign;
}

// Reasons after which the user is still working from the button, so the focus goes
// back to it; a press elsewhere or a scroll leaves the focus where the user put it.
const REFOCUS: ReadonlySet<MenuCloseReason> = new Set([
  "escape",
  "tab",
  "select",
]);

export function MenuButton({
  items,
  label,
  icon = "more",
  children,
  className,
  align = "end",
}: MenuButtonProps) {
  const [anchor, setAnchor] = useState<DOMRect | null>(null);
  const button = useRef<HTMLButtonElement>(null);
  const open = () => setAnchor(button.current!.getBoundingClientRect());

  const onClose = (reason: MenuCloseReason) => {
    setAnchor(null);
    if (REFOCUS.has(reason)) button.current?.focus();
  };

  return (
    <>
      <button
        ref={button}
        type="button"
        className={cx("menu-button", anchor && "is-open", className)}
        aria-haspopup="menu"
        aria-expanded={anchor !== null}
        aria-label={label}
        data-tip={anchor ? undefined : label}
        onClick={(event) => {
          event.stopPropagation();
          if (anchor) setAnchor(null);
          else open();
        }}
        onKeyDown={(event) => {
          if (event.key === "ArrowDown" && !anchor) {
            event.preventDefault();
            open();
          }
        }}
      >
        {children ?? <Icon name={icon} size={16} />}
      </button>
      {anchor && (
        <Menu
          anchor={anchor}
          items={items}
          label={label}
          align={align}
          ignore={[button]}
          onClose={onClose}
        />
      )}
    </>
  );
}
