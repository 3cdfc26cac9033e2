interface CancelAndSendProps {
  label: string;
  /** The look of the sending button: "button-primary" or "button-danger-fill". */
  look: string;
  disabled: boolean;
  onCancel: () => void;
  onSend: () => void;
}

/** The footer of the social dialogs that send something: "Отмена" and the send button. */
export function CancelAndSend({
  label,
  look,
  disabled,
  onCancel,
  onSend,
}: CancelAndSendProps) {
  return (
    <>
      <button type="button" className="button" onClick={onCancel}>
        Отмена
      </button>
      <button
        type="button"
        className={`button ${look}`}
        disabled={disabled}
        onClick={onSend}
      >
        {label}
      </button>
    </>
  );
}
