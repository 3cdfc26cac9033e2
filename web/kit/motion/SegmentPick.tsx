import { useLayoutEffect, useRef } from "react";
import { useDesign } from "../design/useDesign";

interface SegmentPickProps {
  active?: string;
}

function activeChild(container: Element, selector: string): HTMLElement | null {
  for (const child of container.children) {
    if (child instanceof HTMLElement && child.matches(selector)) return child;
  }
  return null;
}

// The sliding highlight behind the active item of a segmented control or tab list.
export function SegmentPick({
  active = ".segment.is-active",
}: SegmentPickProps) {
  const design = useDesign();
  const ref = useRef<HTMLSpanElement>(null);

  useLayoutEffect(() => {
    const pick = ref.current;
    const container = pick?.parentElement;
    if (!pick || !container) return;
    let hidden = true;

    const place = (still: boolean) => {
      const target = activeChild(container, active);
      if (!target) {
        pick.style.visibility = "hidden";
        hidden = true;
        return;
      }
      const calm = still || hidden;
      if (calm) pick.classList.add("is-still");
      pick.style.visibility = "";
      pick.style.width = `${target.offsetWidth}px`;
      pick.style.height = `${target.offsetHeight}px`;
      pick.style.transform = `translate(${target.offsetLeft}px, ${target.offsetTop}px)`;
      hidden = false;
      if (calm) {
        void pick.offsetWidth; // commit the jump before the transition comes back
        pick.classList.remove("is-still");
      }
    };

    place(true);
    const mutations = new MutationObserver((records) => {
      if (records.some((r) => r.target !== pick)) place(false);
    });
    mutations.observe(container, {
      subtree: true,
      childList: true,
      attributes: true,
      attributeFilter: ["class"],
    });
    const resizes =
      typeof ResizeObserver === "function"
        ? new ResizeObserver(() => place(true))
        : null;
    resizes?.observe(container);
    return () => {
      mutations.disconnect();
      resizes?.disconnect();
    };
  }, [active, design]);

  if (design !== "v2-light") return null;
  return <span ref={ref} className="segment-pick" aria-hidden="true" />;
}
