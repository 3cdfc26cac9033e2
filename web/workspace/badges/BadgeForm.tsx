import { useState } from "react";
import {
  BADGE_COLOR_NAMES,
  BADGE_COLORS,
  BADGE_ICONS,
  BadgeMark,
  toast,
} from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import type { Badge } from "../../core/records/users";
import { failureText } from "../failureText";

interface BadgeFormProps {
  api: ApiClient;
  communityId: string;
  onCreated: (badge: Badge) => void;
}

const draft = (
  communityId: string,
  name: string,
  description: string,
  icon: string,
  color: string,
): Badge => ({
  id: "draft",
  name: name.trim() || "Новый бейдж",
  description,
  icon,
  color,
  community_id: communityId,
});

/** The form that makes a new community badge, with a preview of it. */
export function BadgeForm({ api, communityId, onCreated }: BadgeFormProps) {
  const [name, setName] = useState("");
  const [description, setDescription] = useState("");
  const [icon, setIcon] = useState("star");
  const [color, setColor] = useState("violet");
  const [busy, setBusy] = useState(false);

  const create = async () => {
    setBusy(true);
    try {
      const badge = await api.createBadge(communityId, {
        name: name.trim(),
        description: description.trim(),
        icon,
        color,
      });
      onCreated(badge);
      setName("");
      setDescription("");
      toast(`Бейдж «${badge.name}» готов, выдайте его в меню участника`, {
        kind: "success",
      });
    } catch (error) {
      toast(failureText(error, "Не получилось создать бейдж"), {
        kind: "error",
      });
    } finally {
      setBusy(false);
    }
  };

  return (
    <form
      className="badge-form"
      aria-label="Новый бейдж"
      onSubmit={(event) => {
        event.preventDefault();
        if (!busy && name.trim()) void create();
      }}
    >
      <h3>Новый бейдж</h3>
      <div className="badge-form-row">
        <BadgeMark
          badge={draft(communityId, name, description, icon, color)}
          size={40}
          tip={false}
        />
        <div className="badge-form-fields">
          <label className="field">
            <span className="field-label">Название</span>
            <input
              className="input"
              maxLength={32}
              placeholder="Снайпер недели"
              value={name}
              onChange={(event) => setName(event.target.value)}
            />
          </label>
          <label className="field">
            <span className="field-label">За что (видно при наведении)</span>
            <input
              className="input"
              maxLength={140}
              placeholder="Больше всех фрагов с AWP за неделю"
              value={description}
              onChange={(event) => setDescription(event.target.value)}
            />
          </label>
        </div>
      </div>
      <div className="field" role="radiogroup" aria-label="Значок">
        <span className="field-label">Значок</span>
        <div className="badge-picks">
          {BADGE_ICONS.map((glyph) => (
            <button
              key={glyph}
              type="button"
              role="radio"
              aria-checked={glyph === icon}
              aria-label={glyph}
              className={glyph === icon ? "badge-pick is-active" : "badge-pick"}
              onClick={() => setIcon(glyph)}
            >
              <BadgeMark
                badge={draft(communityId, name, "", glyph, color)}
                size={24}
                tip={false}
              />
            </button>
          ))}
        </div>
      </div>
      <div className="field" role="radiogroup" aria-label="Цвет">
        <span className="field-label">Цвет</span>
        <div className="badge-picks">
          {BADGE_COLOR_NAMES.map((name) => (
            <button
              key={name}
              type="button"
              role="radio"
              aria-checked={name === color}
              aria-label={BADGE_COLORS[name].label}
              data-tip={BADGE_COLORS[name].label}
              className={
                name === color ? "badge-swatch is-active" : "badge-swatch"
              }
              style={{ background: BADGE_COLORS[name].fill }}
              onClick={() => setColor(name)}
            />
          ))}
        </div>
      </div>
      <button
        type="submit"
        className="button button-primary"
        disabled={busy || name.trim() === ""}
      >
        Создать бейдж
      </button>
    </form>
  );
}
