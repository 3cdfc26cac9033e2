import { PelkinDots, Swap } from "../../kit";

export function ProfileSaveBar({
  error,
  saving,
  canSave,
  onReset,
  onSave,
}: {
  error: string | null;
  saving: boolean;
  canSave: boolean;
  onReset: () => void;
  onSave: () => void;
}) {
  return (
    <div
      className="profile-savebar"
      role="region"
      aria-label="Несохранённые изменения"
    >
      {error ? (
        <span className="error" role="alert">
          {error}
        </span>
      ) : (
        <span>Есть несохранённые изменения</span>
      )}
      <button
        type="button"
        className="button"
        disabled={saving}
        onClick={onReset}
      >
        Сбросить
      </button>
      <button
        type="button"
        className="button button-primary"
        disabled={!canSave}
        onClick={onSave}
      >
        <Swap state={saving}>
          {saving ? (
            <>
              <PelkinDots /> Сохраняем
            </>
          ) : (
            "Сохранить"
          )}
        </Swap>
      </button>
    </div>
  );
}
