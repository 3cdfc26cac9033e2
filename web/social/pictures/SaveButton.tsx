import { Spinner } from "../../kit";

/** A picture dialog's primary button, which shows that the save is under way. */
export function SaveButton({
  busy,
  ready,
  label,
  onSave,
}: {
  busy: boolean;
  ready: boolean;
  label: string;
  onSave: () => void;
}) {
  return (
    <button
      type="button"
      className="button button-primary button-with-icon"
      disabled={busy || !ready}
      onClick={onSave}
    >
      {busy ? (
        <>
          <Spinner size={14} /> Сохраняем
        </>
      ) : (
        label
      )}
    </button>
  );
}
