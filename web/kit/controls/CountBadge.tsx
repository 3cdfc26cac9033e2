import { useRef } from "react";
import { LeaveGhost } from "../motion/LeaveGhost";
import { useReplayOnChange } from "../motion/useReplayOnChange";
import { Swap } from "../motion/Swap";
import { cx } from "./classes";

interface CountBadgeProps {
  count: number;
  className?: string;
  label?: string;
}

export function countText(count: number): string {
  return count > 99 ? "99+" : String(count);
}

export function CountBadge({
  count,
  className,
  label = "непрочитанных",
}: CountBadgeProps) {
  const badge = useRef<HTMLElement>(null);
  const whole = Math.floor(count);
  const shown = countText(whole);
  useReplayOnChange(badge, shown);
  if (!(count > 0)) return null;
  return (
    <LeaveGhost
      ref={badge}
      className={cx("badge", className)}
      role="img"
      aria-label={`${label}: ${whole}`}
    >
      <Swap state={shown}>{shown}</Swap>
    </LeaveGhost>
  );
}
