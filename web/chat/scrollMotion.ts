import { EASE_OUT, motionEnabled, prefersReducedMotion } from "../kit";

const ENTER_MS = 220;
const QUICK_ENTER_MS = 120;
const PUSH_MAX_PX = 160;

export const motionAllowed = () => motionEnabled() && !prefersReducedMotion();

export function messageElement(list: HTMLElement, id: string) {
  return list.querySelector<HTMLElement>(`[data-message="${CSS.escape(id)}"]`);
}

/**
 * The newest message fades in; a short one also pushes the list up from below. A burst of
 * messages only fades, so the list does not jitter.
 */
export function animateArrival(
  list: HTMLElement,
  message: HTMLElement,
  quick: boolean,
): void {
  message.animate([{ opacity: 0 }, { opacity: 1 }], {
    duration: quick ? QUICK_ENTER_MS : ENTER_MS,
    easing: EASE_OUT,
  });
  const height = message.offsetHeight;
  if (quick || height > PUSH_MAX_PX) return;
  const floor = list.getBoundingClientRect().top - height;
  for (const child of Array.from(list.children) as HTMLElement[]) {
    if (child.getBoundingClientRect().bottom < floor) continue;
    child.animate(
      [
        { transform: `translateY(${height}px)` },
        { transform: "translateY(0)" },
      ],
      { duration: ENTER_MS, easing: EASE_OUT },
    );
  }
}

/** Scrolls so that the element sits in the middle of the list. */
export function centre(list: HTMLElement, element: HTMLElement): void {
  const box = list.getBoundingClientRect();
  const at = element.getBoundingClientRect();
  list.scrollTop += at.top - box.top - (list.clientHeight - at.height) / 2;
}
