import { useId } from "react";
import { badgeColor } from "./badgeColors";
import { badgeGlyphPath, HEX_PATH } from "./badgeGlyphs";
import { isPlatformBadge, type BadgeRecord } from "./badgeTypes";
import { specialBadgeArt } from "./SpecialBadgeArt";

export function BadgeGlyph({
  badge,
  size,
}: {
  badge: BadgeRecord;
  size: number;
}) {
  const uid = `badge-${useId().replace(/[^\w-]/g, "")}`;
  const platform = isPlatformBadge(badge);
  const Art = platform ? specialBadgeArt(badge.icon) : undefined;
  const color = badgeColor(badge.color);
  return (
    <svg
      className="badge-glyph"
      width={size}
      height={size}
      viewBox="0 0 20 20"
      aria-hidden="true"
      focusable="false"
    >
      {Art ? (
        <Art uid={uid} />
      ) : (
        <>
          {platform ? (
            <path d={HEX_PATH} fill={color.fill} />
          ) : (
            <circle cx="10" cy="10" r="9" fill={color.fill} />
          )}
          <svg
            x="4.2"
            y="4.2"
            width="11.6"
            height="11.6"
            viewBox="0 0 20 20"
            overflow="visible"
          >
            <path
              d={badgeGlyphPath(badge.icon)}
              fill="none"
              stroke={color.ink}
              strokeWidth="2.4"
              strokeLinecap="round"
              strokeLinejoin="round"
            />
          </svg>
        </>
      )}
    </svg>
  );
}
