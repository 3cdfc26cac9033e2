import { useEffect, useState } from "react";

const MINUTE_MS = 60_000;

/**
 * Renders the caller once a minute: texts such as "не на месте · 5 мин" or a timeout's end
 * move on with the clock in a view that no longer renders for unrelated changes.
 */
export function useMinuteTick(): void {
  const [, setTick] = useState(0);
  useEffect(() => {
    const timer = window.setInterval(
      () => setTick((tick) => tick + 1),
      MINUTE_MS,
    );
    return () => window.clearInterval(timer);
  }, []);
}
