import { useState } from "react";
import { Avatar, InfoTip, toast } from "../../kit";
import { capText, codePointLength } from "../../chat/codePoints";
import { AvatarDialog } from "../pictures/AvatarDialog";
import { ProfileCard } from "../profile/ProfileCard";
import { BannerSwatches } from "./BannerSwatches";
import { FeaturedBadgePicker } from "./FeaturedBadgePicker";
import { HandleField } from "./HandleField";
import { previewCard } from "./previewCard";
import { ProfileSaveBar } from "./ProfileSaveBar";
import { StatusSection } from "./StatusSection";
import { SteamAccount } from "./SteamAccount";
import {
  cleanName,
  normalHandle,
  profileChanges,
  MAX_NAME,
  profileForm,
  type ProfileForm,
} from "./profileForm";
import type { ProfileTabProps } from "./profileTabProps";
import { useHandleCheck } from "./useHandleCheck";
import { failureText, useSaveAction, type SaveRun } from "./useSaveAction";

const MAX_ABOUT = 190;

/** What others see of the user, edited with a live preview of the card. */
export function ProfileSettings({ api, me, onMe }: ProfileTabProps) {
  // Only the fields the user typed in are kept here; the rest follow `me`, so a quick
  // action (a name taken from Steam) never looks like an unsaved change to undo.
  const [edits, setEdits] = useState<Partial<ProfileForm>>({});
  const form: ProfileForm = { ...profileForm(me), ...edits };
  const edit = (field: keyof ProfileForm, value: string) =>
    setEdits((now) => ({ ...now, [field]: value }));
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [busy, run] = useSaveAction(onMe);
  const check = useHandleCheck(api, form.handle, me.handle);
  const changes = profileChanges(me, form);
  const changed = Object.keys(changes).length > 0;
  const handleRefused =
    changes.handle !== undefined &&
    (normalHandle(form.handle) === "" || check.state === "bad");
  const canSave =
    !saving && changed && cleanName(form.display_name) !== "" && !handleRefused;

  const save = async () => {
    setSaving(true);
    try {
      const next = await api.updateProfile(changes);
      onMe(next);
      setEdits({});
      setError(null);
      toast("Профиль сохранён", { kind: "success" });
    } catch (failure) {
      setError(failureText(failure, "Не получилось сохранить"));
    } finally {
      setSaving(false);
    }
  };

  return (
    <div className="profile-settings">
      <div className="settings-stack profile-form">
        <AvatarRow api={api} me={me} onMe={onMe} busy={busy} run={run} />
        <label className="field">
          <span className="field-label">
            Имя в карточке
            <InfoTip text="Любые буквы, до 32 знаков. Может совпадать с чужим, различаем по нику." />
          </span>
          <input
            className="input"
            value={form.display_name}
            onChange={(event) =>
              edit(
                "display_name",
                capText(form.display_name, event.target.value, MAX_NAME),
              )
            }
          />
        </label>
        <HandleField
          base={api.base}
          me={me}
          value={form.handle}
          check={check}
          onChange={(handle) => edit("handle", handle)}
        />
        <label className="field">
          <span className="field-label">
            О себе {codePointLength(form.about)}/{MAX_ABOUT}
          </span>
          <textarea
            className="input"
            rows={3}
            placeholder="Например: капитан основы, играю вечерами"
            value={form.about}
            onChange={(event) =>
              edit("about", capText(form.about, event.target.value, MAX_ABOUT))
            }
          />
        </label>
        <div className="field">
          <span className="field-label">Фон карточки</span>
          <BannerSwatches api={api} me={me} onMe={onMe} run={run} busy={busy} />
        </div>
        <StatusSection api={api} me={me} onMe={onMe} />
        <FeaturedBadgePicker api={api} me={me} onMe={onMe} />
        <SteamAccount
          api={api}
          me={me}
          onMe={onMe}
          busy={busy}
          run={run}
          onFailure={(text) => toast(text, { kind: "error" })}
        />
        {(changed || error) && (
          <ProfileSaveBar
            error={error}
            saving={saving}
            canSave={canSave}
            onReset={() => {
              setEdits({});
              setError(null);
            }}
            onSave={() => void save()}
          />
        )}
      </div>
      <aside className="profile-preview">
        <span className="field-label">
          Так вас видят другие
          <InfoTip text="Роли у каждого сообщества свои." />
        </span>
        <ProfileCard data={previewCard(me, form)} />
      </aside>
    </div>
  );
}

function AvatarRow({
  api,
  me,
  onMe,
  busy,
  run,
}: ProfileTabProps & {
  busy: boolean;
  run: SaveRun;
}) {
  const [editing, setEditing] = useState(false);
  return (
    <div className="settings-row avatar-row">
      <Avatar
        id={me.id}
        name={me.display_name}
        url={me.avatar_url}
        pelkin={me.pelkin}
      />
      <button type="button" className="button" onClick={() => setEditing(true)}>
        Сменить аватар…
      </button>
      {me.avatar_url !== null && (
        <button
          type="button"
          className="link-button"
          disabled={busy}
          onClick={() => void run(() => api.deleteAvatar(), "Вернули пелку")}
        >
          Вернуть пелку
        </button>
      )}
      {editing && (
        <AvatarDialog
          api={api}
          me={me}
          onMe={onMe}
          onClose={() => setEditing(false)}
        />
      )}
    </div>
  );
}
