import { useEffect, useRef, useState, type PointerEvent } from "react";
import { cx } from "../controls/classes";
import { BadgeCard } from "./BadgeCard";
import { BadgeGlyph } from "./BadgeGlyph";
import { isPlatformBadge, type BadgeRecord } from "./badgeTypes";

export const BADGE_CARD_DELAY_MS = 350;

interface BadgeMarkProps {
  badge: BadgeRecord;
  size?: number;
  tip?: boolean;
  className?: string;
}

// The mark explains itself with its own card, so the page's tooltip stays out of it.
export function BadgeMark({
  badge,
  size = 16,
  tip = true,
  className,
}: BadgeMarkProps) {
  const mark = useRef<HTMLSpanElement>(null);
  const timer = useRef<ReturnType<typeof setTimeout>>(undefined);
  const [shown, setShown] = useState(false);

  useEffect(() => () => clearTimeout(timer.current), []);

  useEffect(() => {
    if (!shown) return;
    const hide = () => setShown(false);
    document.addEventListener("scroll", hide, true);
    window.addEventListener("blur", hide);
    return () => {
      document.removeEventListener("scroll", hide, true);
      window.removeEventListener("blur", hide);
    };
  }, [shown]);

  const onEnter = (event: PointerEvent) => {
    if (!tip || event.pointerType === "touch") return;
    clearTimeout(timer.current);
    timer.current = setTimeout(() => setShown(true), BADGE_CARD_DELAY_MS);
  };
  const onLeave = () => {
    clearTimeout(timer.current);
    setShown(false);
  };

  const from = isPlatformBadge(badge) ? "от pelk" : "от сообщества";
  return (
    <span
      ref={mark}
      className={cx("badge-mark", className)}
      role="img"
      aria-label={`бейдж: ${badge.name}, ${from}`}
      data-tip-off=""
      onPointerEnter={onEnter}
      onPointerLeave={onLeave}
    >
      <BadgeGlyph badge={badge} size={size} />
      {shown && mark.current && (
        <BadgeCard badge={badge} anchor={mark.current} />
      )}
    </span>
  );
}
