import { useEffect, useRef, useState } from "react";

const CALLED_MS = 30_000;

/**
 * People the user has just called: each stays "called" for half a minute, so the button
 * is not pressed again while the call is still fresh.
 */
export function useCalledRecently() {
  const [called, setCalled] = useState<ReadonlySet<string>>(new Set());
  const timers = useRef(new Map<string, ReturnType<typeof setTimeout>>());
  useEffect(() => {
    const pending = timers.current;
    return () => pending.forEach(clearTimeout);
  }, []);
  const mark = (id: string) => {
    clearTimeout(timers.current.get(id));
    setCalled((now) => new Set(now).add(id));
    timers.current.set(
      id,
      setTimeout(() => {
        timers.current.delete(id);
        setCalled((now) => {
          const next = new Set(now);
          next.delete(id);
          return next;
        });
      }, CALLED_MS),
    );
  };
  return { called, mark };
}
