import { useRef } from "react";
import { Avatar } from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import type { Me } from "../../core/records/users";
import { HiddenImageInput } from "../pictures/HiddenImageInput";
import { imageFileProblem } from "../pictures/imageFile";
import type { SaveRun } from "./useSaveAction";

const GUEST_AVATAR_MAX_BYTES = 5 * 1024 * 1024;

/** A guest's avatar, uploaded as picked: the service checks and keeps it. */
export function GuestAvatar({
  api,
  me,
  busy,
  run,
  onProblem,
}: {
  api: ApiClient;
  me: Me;
  busy: boolean;
  run: SaveRun;
  onProblem: (text: string) => void;
}) {
  const field = useRef<HTMLInputElement>(null);
  const upload = async (file: File) => {
    const problem = await imageFileProblem(
      file,
      GUEST_AVATAR_MAX_BYTES,
      "Картинка больше 5 МБ",
    );
    if (problem) onProblem(problem);
    else await run(() => api.uploadAvatar(file), "Аватар обновлён");
  };
  return (
    <div className="settings-row avatar-row">
      <Avatar id={me.id} name={me.display_name} url={me.avatar_url} guest />
      <HiddenImageInput inputRef={field} onFile={(file) => void upload(file)} />
      <button
        type="button"
        className="button"
        disabled={busy}
        onClick={() => field.current?.click()}
      >
        {me.avatar_url ? "Сменить аватар" : "Загрузить аватар"}
      </button>
      {me.avatar_url && (
        <button
          type="button"
          className="link-button"
          disabled={busy}
          onClick={() => void run(() => api.deleteAvatar(), "Аватар убран")}
        >
          Убрать
        </button>
      )}
      <span className="hint">PNG, JPEG, WebP или GIF до 5 МБ</span>
    </div>
  );
}
