import { useRef, type CSSProperties, type ReactNode } from "react";
import { cx } from "../controls/classes";
import { useLeaveGhost } from "../motion/leaveGhost";
import { placePopover } from "./place";
import { Portal } from "./Portal";
import { usePlacement } from "./usePlacement";

interface FloatingAboveProps {
  anchor: Element;
  gap?: number;
  className: string;
  style?: CSSProperties;
  children: ReactNode;
}

// An explanation floating centred above what it explains (below when there is no
// room), marked is-top or is-bottom so that it can enter from the right side.
export function FloatingAbove({
  anchor,
  gap,
  className,
  style,
  children,
}: FloatingAboveProps) {
  const box = useRef<HTMLDivElement>(null);
  useLeaveGhost(box);
  const { style: at, placed } = usePlacement(
    box,
    (width, height) =>
      placePopover(
        anchor.getBoundingClientRect(),
        width,
        height,
        "top",
        "center",
        gap,
      ),
    [anchor],
  );
  return (
    <Portal>
      <div
        ref={box}
        role="tooltip"
        className={cx(className, placed && `is-${placed.placement}`)}
        style={{ ...style, ...at }}
      >
        {children}
      </div>
    </Portal>
  );
}
