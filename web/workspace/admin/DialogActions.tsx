interface DialogActionsProps {
  label: string;
  busy: boolean;
  danger?: boolean;
  onCancel: () => void;
  onConfirm: () => void;
}

/** "Отмена" and the dialog's own action, which waits while its change is on the way. */
export function DialogActions({
  label,
  busy,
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
        disabled={busy}
        onClick={onConfirm}
      >
        {label}
      </button>
    </>
  );
}
