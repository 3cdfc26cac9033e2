import { useState } from "react";
import {
  ACTIVITY_EXPIRY,
  ACTIVITY_ICONS,
  Avatar,
  Dialog,
  Icon,
  Segmented,
  activeActivity,
  activityIcon,
  untilText,
  type Activity,
} from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import { capText, codePointLength } from "../../chat/codePoints";
import { updatePresence, type SetMe } from "../../core/presence";
import type { Me } from "../../core/records/users";
import {
  ACTIVITY_TEXT_MAX,
  activityToSave,
  cleanActivityText,
  startingChoice,
  type ExpiryChoice,
} from "./customStatus";

interface CustomStatusDialogProps {
  api: ApiClient;
  me: Me;
  onMe: SetMe;
  onClose: () => void;
}

/** The custom status: an icon, a short text and when it goes away. */
export function CustomStatusDialog({
  api,
  me,
  onMe,
  onClose,
}: CustomStatusDialogProps) {
  const [start] = useState(() => startingChoice(me, new Date()));
  const [icon, setIcon] = useState(start.icon);
  const [text, setText] = useState(start.text);
  const [expiry, setExpiry] = useState<ExpiryChoice>(start.expiry);
  const [saving, setSaving] = useState(false);
  const active = activeActivity(me, new Date());
  const { kept } = start;
  const clean = cleanActivityText(text);

  const write = async (activity: Activity | null) => {
    setSaving(true);
    const ok = await updatePresence(api, me, onMe, { activity });
    setSaving(false);
    // A failed write was toasted by the writer; the dialog stays for another try.
    if (ok) onClose();
  };
  const save = () => {
    if (!clean || saving) return;
    void write(activityToSave(text, icon, expiry, kept, new Date()));
  };
  const shownStatus =
    me.status === "invisible" ? "invisible" : (me.status ?? "online");
  const preview = activityIcon(icon);

  return (
    <Dialog
      title="Свой статус"
      size="s"
      onClose={onClose}
      actions={
        <>
          {active && (
            <button
              type="button"
              className="button button-danger-text"
              disabled={saving}
              onClick={() => void write(null)}
            >
              Убрать статус
            </button>
          )}
          <button type="button" className="button" onClick={onClose}>
            Отмена
          </button>
          <button
            type="button"
            className="button button-primary"
            disabled={saving || !clean}
            onClick={save}
          >
            Сохранить
          </button>
        </>
      }
    >
      <div className="custom-status">
        <h3 className="field-label">Значок</h3>
        <div className="activity-icons" role="radiogroup" aria-label="Значок">
          {ACTIVITY_ICONS.map((a) => (
            <button
              key={a.id}
              type="button"
              role="radio"
              aria-checked={icon === a.id}
              aria-label={a.label}
              data-tip={a.label}
              className={
                icon === a.id ? "activity-icon is-active" : "activity-icon"
              }
              onClick={() => setIcon(icon === a.id ? null : a.id)}
            >
              <Icon name={a.icon} size={18} />
            </button>
          ))}
        </div>
        <label className="field">
          <span className="field-label">
            Текст
            <span className="custom-status-count">
              {codePointLength(clean)}/{ACTIVITY_TEXT_MAX}
            </span>
          </span>
          <input
            className="input"
            value={text}
            placeholder="Например: ищу 2 на миксы"
            autoFocus
            onChange={(event) =>
              setText(capText(text, event.target.value, ACTIVITY_TEXT_MAX))
            }
            onKeyDown={(event) => {
              if (event.key === "Enter") {
                event.preventDefault();
                save();
              }
            }}
          />
        </label>
        <h3 className="field-label">Убрать через</h3>
        <div className="custom-status-expiry">
          <Segmented
            label="Убрать через"
            options={ACTIVITY_EXPIRY.map((e) => ({ id: e.id, label: e.label }))}
            value={expiry === "keep" ? ("" as never) : expiry}
            onChange={setExpiry}
          />
        </div>
        {expiry === "keep" && kept && (
          <p className="hint">Сейчас: {untilText(kept, new Date())}</p>
        )}
        <h3 className="field-label">Так увидят другие</h3>
        <div className="custom-status-preview">
          <Avatar
            id={me.id}
            name={me.display_name}
            url={me.avatar_url}
            pelkin={me.pelkin}
            status={shownStatus}
          />
          <span>
            <b>{me.display_name}</b>
            <span className="custom-status-line">
              {preview && <Icon name={preview} size={12} />}
              {clean || "ваш текст"}
            </span>
          </span>
        </div>
      </div>
    </Dialog>
  );
}
