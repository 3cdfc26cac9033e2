import { useEffect, useRef, type KeyboardEvent, type RefObject } from "react";
import { createPortal } from "react-dom";
import {
  Icon,
  STATUS_HINTS,
  STATUS_LABELS,
  StatusDot,
  activeActivity,
  activityIcon,
  placePopover,
  untilText,
  useDismiss,
  useLeaveGhost,
  type AccountStatus,
  type AnchorRect,
} from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import { updatePresence, type SetMe } from "../../core/presence";
import type { Me } from "../../core/records/users";
import { usePlacement } from "../../kit/popover/usePlacement";
import "./status.css";

/** The statuses a user can choose, in the menu's order. */
export const STATUSES: readonly AccountStatus[] = [
  "online",
  "away",
  "dnd",
  "invisible",
];

interface StatusMenuProps {
  api: ApiClient;
  me: Me;
  onMe: SetMe;
  anchor: AnchorRect;
  onClose: () => void;
  onCustom: () => void;
  onProfile: () => void;
  ignore?: ReadonlyArray<RefObject<Element | null>>;
}

const ITEMS = "[role^='menuitem'], .status-clear";

/** The user's own status, custom text and profile, above the bar at the sidebar's foot. */
export function StatusMenu({
  api,
  me,
  onMe,
  anchor,
  onClose,
  onCustom,
  onProfile,
  ignore = [],
}: StatusMenuProps) {
  const box = useRef<HTMLDivElement>(null);
  useLeaveGhost(box);
  useDismiss(true, [box, ...ignore], onClose);
  const { style, placed } = usePlacement(
    box,
    (width, height) => placePopover(anchor, width, height, "top", "start"),
    [anchor.left, anchor.top, anchor.right, anchor.bottom],
  );
  const current = me.status ?? "online";
  const activity = activeActivity(me, new Date());

  const focused = useRef(false);
  useEffect(() => {
    if (!placed || focused.current) return;
    focused.current = true;
    box.current
      ?.querySelector<HTMLElement>("[aria-checked='true']")
      ?.focus({ preventScroll: true });
  });

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.key === "Tab") {
      event.preventDefault();
      onClose();
      return;
    }
    const step = { ArrowDown: 1, ArrowUp: -1 }[event.key];
    if (!step) return;
    event.preventDefault();
    const items = [
      ...(box.current?.querySelectorAll<HTMLElement>(ITEMS) ?? []),
    ];
    const at = items.indexOf(document.activeElement as HTMLElement);
    items[(at + step + items.length) % items.length]?.focus();
  };

  const choose = (status: AccountStatus) => {
    onClose();
    void updatePresence(api, me, onMe, { status });
  };

  return createPortal(
    <div
      ref={box}
      role="menu"
      aria-label="Ваш статус"
      className="popover menu status-menu"
      style={style}
      onKeyDown={onKeyDown}
    >
      {STATUSES.map((status) => (
        <button
          key={status}
          type="button"
          role="menuitemradio"
          aria-checked={status === current}
          className="menu-item status-item"
          onClick={() => choose(status)}
        >
          <StatusDot status={status} size={12} label={false} />
          <span className="status-item-text">
            <span>{STATUS_LABELS[status]}</span>
            {STATUS_HINTS[status] && (
              <span className="status-item-hint">{STATUS_HINTS[status]}</span>
            )}
          </span>
          {status === current && <Icon name="check" size={16} />}
        </button>
      ))}
      <div className="menu-separator" role="separator" />
      {activity ? (
        <div className="status-activity">
          <button
            type="button"
            role="menuitem"
            className="menu-item status-item"
            onClick={() => {
              onClose();
              onCustom();
            }}
          >
            <Icon name={activityIcon(activity.icon) ?? "pencil"} size={16} />
            <span className="status-item-text">
              <span>{activity.text}</span>
              <span className="status-item-hint">
                {untilText(activity.until, new Date()) ?? "не убирается сам"}
                {" · изменить"}
              </span>
            </span>
          </button>
          <button
            type="button"
            className="icon-button icon-button-ghost status-clear"
            aria-label="Убрать свой текст"
            data-tip="Убрать свой текст"
            onClick={() => {
              onClose();
              void updatePresence(api, me, onMe, { activity: null });
            }}
          >
            <Icon name="close" size={16} />
          </button>
        </div>
      ) : (
        <button
          type="button"
          role="menuitem"
          className="menu-item"
          onClick={() => {
            onClose();
            onCustom();
          }}
        >
          <Icon name="pencil" size={16} />
          Свой текст статуса…
        </button>
      )}
      <div className="menu-separator" role="separator" />
      <button
        type="button"
        role="menuitem"
        className="menu-item"
        onClick={() => {
          onClose();
          onProfile();
        }}
      >
        <Icon name="user" size={16} />
        Профиль…
      </button>
    </div>,
    document.body,
  );
}
