import { useEffect, useRef, type KeyboardEvent, type RefObject } from "react";
import { useLeaveGhost } from "../motion/leaveGhost";
import { firstEnabled, lastEnabled, nextEnabled } from "./listNav";
import { MenuEntry } from "./MenuEntry";
import type { MenuCloseReason, MenuItem, MenuSubmenu } from "./menuTypes";
import {
  LIST_GAP,
  placeBeside,
  placePopover,
  type AnchorRect,
  type PopoverAlign,
  type PopoverPlacement,
} from "./place";
import { Portal } from "./Portal";
import { useDismiss } from "./useDismiss";
import { usePlacement } from "./usePlacement";
import { useSubmenu } from "./useSubmenu";

interface MenuProps {
  anchor: AnchorRect;
  items: readonly MenuItem[];
  onClose: (reason: MenuCloseReason) => void;
  align?: PopoverAlign;
  label?: string;
  ignore?: ReadonlyArray<RefObject<Element | null>>;
  beside?: boolean;
  autoFocus?: boolean;
  onBack?: () => void;
  onHover?: () => void;
}

const NONE: ReadonlyArray<RefObject<Element | null>> = [];
const ITEM = '[role^="menuitem"]';

function origin(
  placed: PopoverPlacement | null,
  align: PopoverAlign,
  beside: boolean,
): string {
  const x = align === "end" && !beside ? "right" : "left";
  const y = beside || placed?.placement === "bottom" ? "top" : "bottom";
  return `${y} ${x}`;
}

export function Menu({
  anchor,
  items,
  onClose,
  align = "start",
  label,
  ignore = NONE,
  beside = false,
  autoFocus = true,
  onBack,
  onHover,
}: MenuProps) {
  const box = useRef<HTMLDivElement>(null);
  const entries = useRef(new Map<number, HTMLButtonElement>());
  const submenu = useSubmenu();
  useLeaveGhost(box);

  const { style, placed } = usePlacement(
    box,
    (width, height) =>
      beside
        ? placeBeside(anchor, width, height)
        : placePopover(anchor, width, height, "bottom", align, LIST_GAP),
    [anchor.left, anchor.top, anchor.right, anchor.bottom, beside, align],
  );

  useDismiss(true, [box, ...ignore], onClose, submenu.open !== null);

  const focusable = () =>
    Array.from(box.current?.querySelectorAll<HTMLElement>(ITEM) ?? []);

  // Only the first placement hands out the focus; later ones must not steal it back.
  const focused = useRef(false);
  useEffect(() => {
    if (!placed || !autoFocus || focused.current) return;
    focused.current = true;
    focusable()
      .find((el) => !(el as HTMLButtonElement).disabled)
      ?.focus({ preventScroll: true });
  });

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    // Keys typed in a submenu reach here through React's tree, not the page's.
    if (!(event.target instanceof Node) || !box.current?.contains(event.target))
      return;
    const list = focusable();
    const enabled = list.map((el) => !(el as HTMLButtonElement).disabled);
    const at = list.indexOf(document.activeElement as HTMLElement);
    const moves: Record<string, () => number> = {
      ArrowDown: () => nextEnabled(enabled, at < 0 ? -1 : at, 1),
      ArrowUp: () => nextEnabled(enabled, at < 0 ? list.length : at, -1),
      Home: () => firstEnabled(enabled),
      End: () => lastEnabled(enabled),
    };
    if (event.key === "ArrowLeft" && onBack) {
      event.preventDefault();
      onBack();
    } else if (event.key === "Tab") {
      event.preventDefault();
      onClose("tab");
    } else if (event.key === "ArrowRight") {
      const index = [...entries.current].find(
        ([, el]) => el === event.target,
      )?.[0];
      if (index !== undefined) {
        event.preventDefault();
        submenu.openNow(index);
      }
    } else if (moves[event.key]) {
      event.preventDefault();
      list[moves[event.key]!()]?.focus({ preventScroll: true });
    }
  };

  const open = submenu.open;
  const openItem = open !== null ? (items[open] as MenuSubmenu) : null;
  const backToEntry = () => {
    const entry = open !== null ? entries.current.get(open) : undefined;
    submenu.close();
    entry?.focus({ preventScroll: true });
  };

  return (
    <Portal>
      <div
        ref={box}
        role="menu"
        aria-label={label}
        className="popover menu"
        style={{ ...style, transformOrigin: origin(placed, align, beside) }}
        onKeyDown={onKeyDown}
        onPointerMove={onHover}
      >
        {items.map((item, index) => (
          <MenuEntry
            key={item.type === "custom" ? item.key : index}
            item={item}
            expanded={open === index}
            entryRef={
              item.type === "submenu"
                ? (el) => {
                    if (el) entries.current.set(index, el);
                    else entries.current.delete(index);
                  }
                : undefined
            }
            onSelect={() => {
              if (item.type !== undefined) return;
              onClose("select");
              item.onSelect();
            }}
            onOpenSubmenu={() => submenu.openNow(index)}
            onHover={() =>
              item.type === "submenu"
                ? submenu.hoverEntry(index)
                : submenu.hoverItem()
            }
          />
        ))}
      </div>
      {openItem && open !== null && entries.current.get(open) && (
        <Menu
          anchor={entries.current.get(open)!.getBoundingClientRect()}
          items={openItem.items}
          label={openItem.label}
          beside
          ignore={[box]}
          autoFocus={submenu.focusInside}
          onHover={submenu.cancel}
          onBack={backToEntry}
          onClose={(reason) => {
            if (reason === "escape") return backToEntry();
            submenu.close();
            onClose(reason);
          }}
        />
      )}
    </Portal>
  );
}
