import type { Ref } from "react";
import { cx } from "../controls/classes";
import { Icon } from "../icons/Icon";
import type { MenuItem } from "./menuTypes";

interface MenuEntryProps {
  item: MenuItem;
  /** Whether this entry's submenu is the open one. */
  expanded: boolean;
  entryRef?: Ref<HTMLButtonElement>;
  onSelect: () => void;
  onOpenSubmenu: () => void;
  onHover: () => void;
}

// One row of a menu. Buttons take the focus when the pointer rests on them, so the
// keys carry on from wherever the pointer left off.
export function MenuEntry({
  item,
  expanded,
  entryRef,
  onSelect,
  onOpenSubmenu,
  onHover,
}: MenuEntryProps) {
  if (item.type === "separator")
    return <div className="menu-separator" role="separator" />;
  if (item.type === "label")
    return <div className="menu-label">{item.label}</div>;
  if (item.type === "custom")
    return <div className="menu-custom">{item.node}</div>;

  const hover = (event: { currentTarget: HTMLButtonElement }) => {
    if (item.disabled) return;
    event.currentTarget.focus({ preventScroll: true });
    onHover();
  };

  if (item.type === "submenu") {
    return (
      <button
        ref={entryRef}
        type="button"
        role="menuitem"
        aria-haspopup="menu"
        aria-expanded={expanded}
        className={cx("menu-item", expanded && "is-open")}
        disabled={item.disabled}
        tabIndex={-1}
        onPointerMove={hover}
        onClick={onOpenSubmenu}
      >
        {item.icon && <Icon name={item.icon} size={16} />}
        <span className="menu-item-label">{item.label}</span>
        <Icon name="chevronRight" size={14} className="menu-item-more" />
      </button>
    );
  }

  const radio = item.checked !== undefined;
  return (
    <button
      type="button"
      role={radio ? "menuitemradio" : "menuitem"}
      aria-checked={radio ? item.checked : undefined}
      className={cx("menu-item", item.danger && "is-danger")}
      disabled={item.disabled}
      tabIndex={-1}
      onPointerMove={hover}
      onClick={onSelect}
    >
      {item.icon && <Icon name={item.icon} size={16} />}
      <span className="menu-item-label">{item.label}</span>
      {item.checked && (
        <Icon name="check" size={14} className="menu-item-check" />
      )}
    </button>
  );
}
