import { useEffect, useRef, useState } from "react";

const COUNTDOWN_MS = 10_000;
const STEP_MS = 200;

/**
 * The seconds left before the prompt joins by itself, counted from when it appeared; at zero
 * it joins once, even though the count keeps being read until the prompt closes.
 */
export function useAutoJoin(on: boolean, join: () => void): number {
  const deadline = useRef(Date.now() + COUNTDOWN_MS);
  const joined = useRef(false);
  const joinNow = useRef(join);
  joinNow.current = join;
  const left = () =>
    Math.max(0, Math.ceil((deadline.current - Date.now()) / 1000));
  const [seconds, setSeconds] = useState(left);
  useEffect(() => {
    if (!on) return;
    const timer = setInterval(() => {
      const now = left();
      setSeconds(now);
      if (now === 0 && !joined.current) {
        joined.current = true;
        joinNow.current();
      }
    }, STEP_MS);
    return () => clearInterval(timer);
  }, [on]);
  return seconds;
}
