import { useEffect, useState } from "react";
import { RECENTLY_HIDDEN_MS } from "./stripTypes";

/** Whether the window is hidden, or was until a moment ago: a hidden page's timers lag. */
export function useRecentlyHidden(ms = RECENTLY_HIDDEN_MS): boolean {
  const [recent, setRecent] = useState(() => document.hidden);
  useEffect(() => {
    let timer: ReturnType<typeof setTimeout> | undefined;
    const onChange = () => {
      clearTimeout(timer);
      if (document.hidden) setRecent(true);
      else timer = setTimeout(() => setRecent(false), ms);
    };
    document.addEventListener("visibilitychange", onChange);
    return () => {
      document.removeEventListener("visibilitychange", onChange);
      clearTimeout(timer);
    };
  }, [ms]);
  return recent;
}
