export const MOTION_MS = 220;
export const GHOST_MS = 160;
export const EASE_OUT = "cubic-bezier(0.16, 1, 0.3, 1)";
export const EASE_SPRING = "cubic-bezier(0.34, 1.5, 0.64, 1)";
export const EASE_IN_OUT = "cubic-bezier(0.65, 0, 0.35, 1)";

// Scripted motion belongs to the trial design only, and a hidden page gains nothing
// from animations nobody sees.
export function motionEnabled(): boolean {
  const root = document.documentElement;
  return (
    root.getAttribute("data-design") === "v2-light" &&
    root.getAttribute(MOTION_ATTRIBUTE) !== "off" &&
    !document.hidden
  );
}

// A page that must stay still (the window over a game) switches motion off for good;
// the style sheet then stops every animation but the avatars'.
export const MOTION_ATTRIBUTE = "data-motion";

export function switchMotionOff(): void {
  document.documentElement.setAttribute(MOTION_ATTRIBUTE, "off");
}

export function prefersReducedMotion(): boolean {
  return typeof window.matchMedia === "function"
    ? window.matchMedia("(prefers-reduced-motion: reduce)").matches
    : false;
}

// Movement, not just fades: what reduced motion takes away.
export function movementEnabled(): boolean {
  return motionEnabled() && !prefersReducedMotion();
}
