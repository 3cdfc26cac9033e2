import type { ReactNode } from "react";
import { Dialog } from "./Dialog";

interface ConfirmDialogProps {
  title: string;
  children?: ReactNode;
  confirmLabel: string;
  cancelLabel?: string;
  danger?: boolean;
  onConfirm: () => void;
  onCancel: () => void;
}

// A destructive question starts on "cancel", so a reflexive Enter does no harm.
export function ConfirmDialog({
  title,
  children,
  confirmLabel,
  cancelLabel = "Отмена",
  danger = false,
  onConfirm,
  onCancel,
}: ConfirmDialogProps) {
  const actions = (
    <>
      <button
        type="button"
        className="button"
        autoFocus={danger}
        onClick={onCancel}
      >
        {cancelLabel}
      </button>
      <button
        type="button"
        className={
          danger ? "button button-danger-fill" : "button button-primary"
        }
        autoFocus={!danger}
        onClick={onConfirm}
      >
        {confirmLabel}
      </button>
    </>
  );
  return (
    <Dialog title={title} onClose={onCancel} size="s" actions={actions}>
      {children != null && <div className="dialog-text">{children}</div>}
    </Dialog>
  );
}
