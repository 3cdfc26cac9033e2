import type { CSSProperties } from "react";
import { FloatingAbove } from "../popover/FloatingAbove";
import { badgeColor } from "./badgeColors";
import { BadgeGlyph } from "./BadgeGlyph";
import { BadgeSource } from "./BadgeSource";
import type { BadgeRecord } from "./badgeTypes";

const CARD_GAP = 8;

export function BadgeCard({
  badge,
  anchor,
}: {
  badge: BadgeRecord;
  anchor: Element;
}) {
  const color = {
    "--badge-color": badgeColor(badge.color).fill,
  } as CSSProperties;
  return (
    <FloatingAbove
      anchor={anchor}
      gap={CARD_GAP}
      className="badge-card"
      style={color}
    >
      <BadgeGlyph badge={badge} size={44} />
      <strong className="badge-card-name">{badge.name}</strong>
      {badge.description && (
        <span className="badge-card-text">{badge.description}</span>
      )}
      <BadgeSource badge={badge} />
    </FloatingAbove>
  );
}
