import { useEffect, useState } from "react";

const SLOW_MS = 30_000;
const FAST_MS = 1_000;

/** The current time, refreshed so that phases and "через …" texts move on by themselves. */
export function useNow(fast = false): number {
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    const timer = setInterval(
      () => setNow(Date.now()),
      fast ? FAST_MS : SLOW_MS,
    );
    return () => clearInterval(timer);
  }, [fast]);
  return now;
}
