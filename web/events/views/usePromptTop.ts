import { useLayoutEffect, useState } from "react";

const GAP_PX = 12;
const MIN_TOP_PX = 56;

/** Where a floating prompt sits: just below the workspace's top strips, as they grow or shrink. */
export function usePromptTop(): number {
  const [top, setTop] = useState(MIN_TOP_PX);
  useLayoutEffect(() => {
    const strips = document.querySelector(".top-strips");
    const measure = () =>
      setTop(
        Math.max(
          MIN_TOP_PX,
          (strips?.getBoundingClientRect().bottom ?? 0) + GAP_PX,
        ),
      );
    measure();
    if (!strips || typeof ResizeObserver === "undefined") return;
    const watch = new ResizeObserver(measure);
    watch.observe(strips);
    return () => watch.disconnect();
  }, []);
  return top;
}
