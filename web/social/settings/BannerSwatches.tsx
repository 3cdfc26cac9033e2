import { useState } from "react";
import type { ApiClient } from "../../core/api/apiClient";
import type { Me } from "../../core/records/users";
import {
  BANNER_COLORS,
  DEFAULT_BANNER_COLOR,
  hexFieldText,
  isHexColor,
} from "./bannerColors";

/** The card background as a colour: presets, or any colour typed as hex. */
export function BannerSwatches({
  api,
  me,
  run,
  busy,
}: {
  api: ApiClient;
  me: Me;
  run: (action: () => Promise<Me>, successText: string) => Promise<boolean>;
  busy: boolean;
}) {
  const current = me.banner_color ?? DEFAULT_BANNER_COLOR;
  const pick = (color: string) =>
    run(async () => {
      // A colour replaces a picture: the card shows one or the other.
      if (me.banner_url !== null) await api.deleteBanner();
      return api.updateProfile({ banner_color: color.toLowerCase() });
    }, "Фон карточки сохранён");
  return (
    <div
      className="banner-swatches"
      role="radiogroup"
      aria-label="Фон карточки"
    >
      {BANNER_COLORS.map(({ color, label }) => {
        const active = me.banner_url === null && color === current;
        return (
          <button
            key={color}
            type="button"
            role="radio"
            aria-checked={active}
            aria-label={label}
            title={label}
            disabled={busy}
            className={`banner-swatch${active ? " is-active" : ""}`}
            style={{ background: color }}
            onClick={() => void pick(color)}
          />
        );
      })}
      <BannerHexField
        key={current}
        color={current}
        onPick={(color) => void pick(color)}
      />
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
