import { useEffect, useState } from "react";
import { motionEnabled } from "../motion/motion";
import { findTip, type FoundTip } from "./findTip";
import { Tooltip } from "./Tooltip";

export const TOOLTIP_DELAY_MS = 450;
export const TOOLTIP_DELAY_V2_MS = 700;
/** After a tip closes, the next one within this time shows at once. */
export const TOOLTIP_WARM_MS = 600;

function isKeyboardFocus(element: Element): boolean {
  try {
    return element.matches(":focus-visible");
  } catch {
    return false;
  }
}

// One per page: every element opts in with `data-tip`, so controls carry no tooltip
// state of their own and the page never shows two tips at once.
export function TooltipLayer() {
  const [shown, setShown] = useState<FoundTip | null>(null);

  useEffect(() => {
    let current: FoundTip | null = null;
    let visible = false;
    let timer: ReturnType<typeof setTimeout> | undefined;
    let closedAt = -Infinity;

    const cancel = () => {
      clearTimeout(timer);
      timer = undefined;
    };
    const close = () => {
      cancel();
      if (visible) closedAt = Date.now();
      visible = false;
      current = null;
      setShown(null);
    };
    const show = (tip: FoundTip) => {
      current = tip;
      visible = true;
      setShown(tip);
    };
    const schedule = (tip: FoundTip, atOnce: boolean) => {
      cancel();
      current = tip;
      // Sweeping along a toolbar: once one tip was read, the next ones need no wait.
      const warm = visible || Date.now() - closedAt < TOOLTIP_WARM_MS;
      if (atOnce || warm) return show(tip);
      const delay = motionEnabled() ? TOOLTIP_DELAY_V2_MS : TOOLTIP_DELAY_MS;
      timer = setTimeout(() => {
        timer = undefined;
        if (current === tip && tip.anchor.isConnected) show(tip);
      }, delay);
    };

    const onOver = (event: PointerEvent) => {
      if (event.pointerType === "touch") return;
      const found = findTip(
        event.target instanceof Element ? event.target : null,
      );
      if ((found?.anchor ?? null) === (current?.anchor ?? null)) return;
      if (visible) close();
      if (found) schedule(found, false);
      else {
        cancel();
        current = null;
      }
    };
    const onOut = (event: PointerEvent) => {
      if (!event.relatedTarget) close();
    };
    const onFocus = (event: FocusEvent) => {
      const target = event.target;
      if (!(target instanceof Element) || !isKeyboardFocus(target)) return;
      const found = findTip(target);
      if (found) schedule(found, true);
    };

    const doc: Array<[string, EventListener]> = [
      ["pointerover", onOver as EventListener],
      ["pointerout", onOut as EventListener],
      ["pointerdown", close],
      ["focusin", onFocus as EventListener],
      ["focusout", close],
      ["scroll", close],
      ["wheel", close],
      ["keydown", close],
    ];
    for (const [type, fn] of doc)
      document.addEventListener(type, fn, { capture: true, passive: true });
    window.addEventListener("blur", close);
    return () => {
      cancel();
      for (const [type, fn] of doc)
        document.removeEventListener(type, fn, { capture: true });
      window.removeEventListener("blur", close);
    };
  }, []);

  return shown ? (
    <Tooltip key={shown.text} text={shown.text} anchor={shown.anchor} />
  ) : null;
}
