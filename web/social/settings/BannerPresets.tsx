import { BANNER_COLORS } from "./bannerColors";

/** The preset card colours as one radio group; none is checked for another colour. */
export function BannerPresets({
  label,
  value,
  disabled = false,
  onPick,
}: {
  label: string;
  value: string | null;
  disabled?: boolean;
  onPick: (color: string) => void;
}) {
  return (
    <span className="banner-presets" role="radiogroup" aria-label={label}>
      {BANNER_COLORS.map(({ color, label: name }) => (
        <button
          key={color}
          type="button"
          role="radio"
          aria-checked={color === value}
          aria-label={name}
          title={name}
          disabled={disabled}
          className={`banner-swatch${color === value ? " is-active" : ""}`}
          style={{ background: color }}
          onClick={() => onPick(color)}
        />
      ))}
    </span>
  );
}
