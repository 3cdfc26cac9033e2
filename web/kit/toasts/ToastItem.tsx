import { useEffect, useRef, useState, type CSSProperties } from "react";
import { cx } from "../controls/classes";
import { Icon } from "../icons/Icon";
import type { IconName } from "../icons/icons";
import { useLeaveGhost } from "../motion/leaveGhost";
import {
  dismissToast,
  pauseToast,
  resumeToast,
  type Toast,
  type ToastAction,
  type ToastKind,
} from "./toastStore";

const KIND_ICONS: Record<ToastKind, IconName> = {
  info: "info",
  success: "check",
  error: "warning",
};

function ActionButton({
  id,
  action,
  secondary,
}: {
  id: number;
  action: ToastAction;
  secondary?: boolean;
}) {
  return (
    <button
      type="button"
      className={cx(
        "link-button toast-action",
        secondary && "toast-action--secondary",
      )}
      onClick={() => {
        action.onClick();
        dismissToast(id);
      }}
    >
      {action.label}
    </button>
  );
}

export function ToastItem({ item }: { item: Toast }) {
  const ref = useRef<HTMLDivElement>(null);
  const [hovered, setHovered] = useState(false);
  const [focused, setFocused] = useState(false);
  const paused = hovered || focused;
  useLeaveGhost(ref);

  useEffect(() => {
    if (paused) pauseToast(item.id);
    else resumeToast(item.id);
  }, [paused, item.id]);

  const kind = item.kind ?? "info";
  const hasAction = Boolean(item.action || item.secondary);
  const lifeStyle = { animationDuration: `${item.life}ms` } as CSSProperties;

  return (
    <div
      ref={ref}
      data-id={item.id}
      className={cx(
        "toast",
        `toast-${kind}`,
        hasAction && "has-action",
        paused && "is-paused",
      )}
      onMouseEnter={() => setHovered(true)}
      onMouseLeave={() => setHovered(false)}
      onFocus={() => setFocused(true)}
      onBlur={(event) => {
        if (!event.currentTarget.contains(event.relatedTarget as Node | null))
          setFocused(false);
      }}
    >
      <Icon
        name={item.icon ?? KIND_ICONS[kind]}
        size={16}
        className="toast-icon"
      />
      {item.title ? (
        <div className="toast-text toast-text--two">
          <strong className="toast-title">{item.title}</strong>
          <span className="toast-body">{item.text}</span>
        </div>
      ) : (
        <div className="toast-text">{item.text}</div>
      )}
      {hasAction && (
        <div className="toast-actions">
          {item.secondary && (
            <ActionButton id={item.id} action={item.secondary} secondary />
          )}
          {item.action && <ActionButton id={item.id} action={item.action} />}
        </div>
      )}
      <button
        type="button"
        className="toast-close"
        aria-label="Скрыть уведомление"
        onClick={() => dismissToast(item.id)}
      >
        <Icon name="close" size={12} />
      </button>
      {item.life > 0 && (
        <span className="toast-life" style={lifeStyle} aria-hidden="true" />
      )}
    </div>
  );
}
