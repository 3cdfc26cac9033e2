import type { ReactNode } from "react";

interface DialogActionsProps {
  label: ReactNode;
  /** The action waits (its change is on the way) or cannot be taken yet. */
  disabled: boolean;
  danger?: boolean;
  onCancel: () => void;
  onConfirm: () => void;
}

/** A dialog's footer: "Отмена" and the dialog's own action. */
export function DialogActions({
  label,
  disabled,
  danger,
  onCancel,
  onConfirm,
}: DialogActionsProps) {
  return (
    <>
      <button type="button" className="button" onClick={onCancel}>
        Отмена
      </button>
      <button
        type="button"
        className={
          danger ? "button button-danger-fill" : "button button-primary"
        }
        disabled={disabled}
        onClick={onConfirm}
      >
        {label}
      </button>
    </>
  );
}
