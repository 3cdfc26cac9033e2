import { useEffect, useRef, type RefObject } from "react";
import { centre, messageElement, motionAllowed } from "./scrollMotion";
import type { ChatFocus } from "./chatTypes";

const SETTLE_MS = 1500;
const FADE_OUT_MS = 160;
const FADE_IN_MS = 220;
const FADE_OUT_EASE = "cubic-bezier(0.7, 0, 0.84, 0)";
const RISE_PX = 8;

function fullyVisible(list: HTMLElement, element: HTMLElement) {
  const box = list.getBoundingClientRect();
  const at = element.getBoundingClientRect();
  return at.top >= box.top && at.bottom <= box.bottom;
}

/**
 * Brings a found message into view. Right after the conversation opened it just jumps;
 * later the list fades out, jumps and fades back in from the side the message came from.
 */
export function useFocusJump(
  list: RefObject<HTMLElement | null>,
  focus: ChatFocus | null | undefined,
  resetKey: string,
  unpin: () => void,
) {
  const openedAt = useRef(0);
  const fading = useRef<Animation | null>(null);

  useEffect(() => {
    openedAt.current = Date.now();
  }, [resetKey]);

  const id = focus?.id;
  const key = focus?.key;
  useEffect(() => {
    const node = list.current;
    if (id === undefined || !node) return;
    const message = messageElement(node, id);
    if (!message) return;
    unpin();
    if (fullyVisible(node, message)) return;
    const running = fading.current;
    if (running) {
      fading.current = null;
      running.cancel();
    }
    if (
      running ||
      Date.now() - openedAt.current < SETTLE_MS ||
      !motionAllowed()
    ) {
      centre(node, message);
      return;
    }
    const above =
      message.getBoundingClientRect().top < node.getBoundingClientRect().top;
    const fade = node.animate([{ opacity: 1 }, { opacity: 0 }], {
      duration: FADE_OUT_MS,
      easing: FADE_OUT_EASE,
      fill: "forwards",
    });
    fading.current = fade;
    fade.onfinish = () => {
      if (fading.current !== fade) return;
      fading.current = null;
      centre(node, message);
      const from = above ? -RISE_PX : RISE_PX;
      node.animate(
        [
          { opacity: 0, transform: `translateY(${from}px)` },
          { opacity: 1, transform: "translateY(0)" },
        ],
        { duration: FADE_IN_MS, easing: "ease-out" },
      );
      fade.cancel();
    };
  }, [list, id, key, unpin]);
}
