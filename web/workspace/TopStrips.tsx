import { useLayoutEffect, useRef, type ReactNode } from "react";
import { motionEnabled, prefersReducedMotion } from "../kit";

interface TopStripsProps {
  children?: ReactNode;
  className?: string;
}

const GROW = "cubic-bezier(0.16, 1, 0.3, 1)";
const SHRINK = "cubic-bezier(0.65, 0, 0.35, 1)";
const SLIDE_MS = 220;

/**
 * Holds the strips; when they change height, the content below slides from where it was
 * instead of jumping.
 */
export function TopStrips({
  children,
  className = "top-strips",
}: TopStripsProps) {
  const box = useRef<HTMLDivElement>(null);

  useLayoutEffect(() => {
    const node = box.current;
    if (!node || typeof ResizeObserver === "undefined") return;
    // The height the strips start at is read with the next frame's own layout: read here it
    // would force the whole page's style and layout inside the commit that mounts them, the
    // workspace's first. Until it is known nothing slides.
    let height: number | null = null;
    const frame = requestAnimationFrame(() => {
      height ??= node.getBoundingClientRect().height;
    });
    const observer = new ResizeObserver(() => {
      const next = node.getBoundingClientRect().height;
      const d = height === null ? 0 : next - height;
      height = next;
      const below = node.nextElementSibling;
      if (d === 0 || !below || !motionEnabled() || prefersReducedMotion())
        return;
      below.animate(
        [{ transform: `translateY(${-d}px)` }, { transform: "none" }],
        {
          duration: SLIDE_MS,
          easing: d > 0 ? GROW : SHRINK,
          composite: "add",
        },
      );
    });
    observer.observe(node);
    return () => {
      cancelAnimationFrame(frame);
      observer.disconnect();
    };
  }, []);

  return (
    <div ref={box} className={className}>
      {children}
    </div>
  );
}
