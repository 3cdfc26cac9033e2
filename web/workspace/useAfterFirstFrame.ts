import { useEffect, useState } from "react";

/**
 * False until a frame has been painted since `wanted` first held, then true for good: what can
 * wait for the first frame (the rest of a long list) renders in the task after it.
 */
export function useAfterFirstFrame(wanted: boolean): boolean {
  const [after, setAfter] = useState(false);
  useEffect(() => {
    if (!wanted || after) return;
    let timer: ReturnType<typeof setTimeout> | undefined;
    // A frame's callbacks run before its paint; a task queued from one runs after it.
    const frame = requestAnimationFrame(() => {
      timer = setTimeout(() => setAfter(true));
    });
    return () => {
      cancelAnimationFrame(frame);
      clearTimeout(timer);
    };
  }, [wanted, after]);
  return after;
}
