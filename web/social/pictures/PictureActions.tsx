import { Spinner } from "../../kit";

/**
 * A picture editor's buttons: another picture (while one is picked), cancel, and the save
 * button, which shows that the save is under way.
 */
export function PictureActions({
  onOther,
  onClose,
  busy,
  ready,
  label,
  onSave,
}: {
  onOther: (() => void) | null;
  onClose: () => void;
  busy: boolean;
  ready: boolean;
  label: string;
  onSave: () => void;
}) {
  return (
    <>
      {onOther && (
        <button type="button" className="button button-ghost" onClick={onOther}>
          Другая картинка…
        </button>
      )}
      <button type="button" className="button" onClick={onClose}>
        Отмена
      </button>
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
    </>
  );
}
