import { isIconName, ICONS, type IconName } from "./icons";

interface IconProps {
  name: IconName | (string & {});
  size?: number;
  className?: string;
}

// Drawings made on the 24-unit grid are scaled into the 20-unit box; the thicker stroke
// keeps their lines as heavy as the native ones after scaling.
const SCALE_24 = 20 / 24;
const STROKE_24 = 1.6 / SCALE_24;

export function Icon({ name, size = 16, className }: IconProps) {
  const drawing = isIconName(name) ? ICONS[name] : null;
  return (
    <svg
      className={className ? `icon ${className}` : "icon"}
      width={size}
      height={size}
      viewBox="0 0 20 20"
      fill="none"
      stroke="currentColor"
      strokeWidth={1.6}
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden="true"
      focusable="false"
    >
      {drawing &&
        (drawing.grid === 24 ? (
          <path
            d={drawing.d}
            transform={`scale(${SCALE_24})`}
            strokeWidth={STROKE_24}
          />
        ) : (
          <path d={drawing.d} />
        ))}
    </svg>
  );
}
