import { Avatar, toast } from "../../kit";
import type { Me } from "../../core/records/users";
import { hexFieldText } from "../settings/bannerColors";
import { BannerPresets } from "../settings/BannerPresets";
import { averageColor } from "./averageColor";
import { ownAvatarUrl } from "./ownAvatarUrl";

/**
 * The card background as a colour: a preset, typed as hex, or taken from the avatar. The hex
 * text is the one state; the colour is whatever valid value it holds.
 */
export function BannerColorTab({
  me,
  text,
  color,
  onText,
}: {
  me: Me;
  text: string;
  color: string | null;
  onText: (text: string) => void;
}) {
  const fromAvatar = async () => {
    const found = await averageColor(ownAvatarUrl(me));
    if (found) onText(found.toUpperCase());
    else toast("Не получилось взять цвет из этого аватара", { kind: "error" });
  };
  return (
    <div className="banner-color-tab">
      <BannerPresets
        label="Цвет"
        value={color}
        onPick={(preset) => onText(preset.toUpperCase())}
      />
      <div className="banner-own">
        <span className="field-label">Свой</span>
        <span
          className="banner-own-sample"
          style={color ? { background: color } : undefined}
        />
        <input
          className="input banner-hex"
          aria-label="Свой цвет, hex"
          maxLength={7}
          aria-invalid={color === null}
          value={text}
          onChange={(event) => onText(hexFieldText(event.target.value))}
        />
        <button
          type="button"
          className="button button-with-icon"
          onClick={() => void fromAvatar()}
        >
          <Avatar
            id={me.id}
            name={me.display_name}
            url={me.avatar_url}
            pelkin={me.pelkin}
            className="banner-avatar"
          />
          Взять цвет из аватара
        </button>
      </div>
      <div
        className="banner-sample"
        style={color ? { background: color } : undefined}
      />
      {me.banner_url !== null && (
        <p className="hint">Сейчас у вас картинка, с цветом она уберётся.</p>
      )}
    </div>
  );
}
