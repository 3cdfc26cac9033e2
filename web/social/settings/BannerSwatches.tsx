import { useState } from "react";
import { Icon } from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import type { Me } from "../../core/records/users";
import { BannerDialog } from "../pictures/BannerDialog";
import { DEFAULT_BANNER_COLOR, hexFieldText, isHexColor } from "./bannerColors";
import { BannerPresets } from "./BannerPresets";
import type { SaveRun } from "./useSaveAction";

/** The card background: a preset or hex colour at once, or a picture in its own editor. */
export function BannerSwatches({
  api,
  me,
  onMe,
  run,
  busy,
}: {
  api: ApiClient;
  me: Me;
  onMe: (me: Me) => void;
  run: SaveRun;
  busy: boolean;
}) {
  const [editing, setEditing] = useState(false);
  const current = me.banner_color ?? DEFAULT_BANNER_COLOR;
  const pick = (color: string) =>
    run(async () => {
      // A colour replaces a picture: the card shows one or the other.
      if (me.banner_url !== null) await api.deleteBanner();
      return api.updateProfile({ banner_color: color.toLowerCase() });
    }, "Фон карточки сохранён");
  return (
    <div className="banner-swatches">
      <BannerPresets
        label="Фон карточки"
        value={me.banner_url === null ? current : null}
        disabled={busy}
        onPick={(color) => void pick(color)}
      />
      <BannerHexField
        key={current}
        color={current}
        onPick={(color) => void pick(color)}
      />
      <button
        type="button"
        className="button button-with-icon"
        onClick={() => setEditing(true)}
      >
        <Icon name="image" size={16} />
        Картинка
      </button>
      {editing && (
        <BannerDialog
          api={api}
          me={me}
          onMe={onMe}
          onClose={() => setEditing(false)}
        />
      )}
    </div>
  );
}

export function BannerHexField({
  color,
  onPick,
}: {
  color: string;
  onPick: (color: string) => void;
}) {
  const shown = color.toUpperCase();
  const [text, setText] = useState(shown);
  const valid = isHexColor(text);
  const apply = () => {
    if (!valid) setText(shown);
    else if (text.toLowerCase() !== color.toLowerCase()) onPick(text);
  };
  return (
    <input
      className="input banner-hex"
      aria-label="Свой цвет, hex"
      title="Свой цвет"
      maxLength={7}
      aria-invalid={!valid}
      value={text}
      onChange={(event) => setText(hexFieldText(event.target.value))}
      onBlur={apply}
      onKeyDown={(event) => {
        if (event.key === "Enter") apply();
      }}
    />
  );
}
