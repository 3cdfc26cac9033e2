import { LeaveGhost } from "../motion/LeaveGhost";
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
  if (!(count > 0)) return null;
  const whole = Math.floor(count);
  const shown = countText(whole);
  return (
    <LeaveGhost
      className={cx("badge", className)}
      role="img"
      aria-label={`${label}: ${whole}`}
    >
      <Swap state={shown}>{shown}</Swap>
    </LeaveGhost>
  );
}
