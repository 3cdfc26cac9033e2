import { useCallback, useSyncExternalStore } from "react";

// The open report lives in the address ("#/r/12"), so a link or a reload opens it again.

const REPORT_HASH = /^#\/r\/(\d+)$/;

export function reportIdOf(hash: string): number | null {
  const match = REPORT_HASH.exec(hash);
  return match ? Number(match[1]) : null;
}

/** Re-renders on every change of the address's hash (the console's routes). */
export const subscribeHash = (changed: () => void) => {
  window.addEventListener("hashchange", changed);
  return () => window.removeEventListener("hashchange", changed);
};

export function useReportRoute(): [number | null, (id: number | null) => void] {
  const hash = useSyncExternalStore(subscribeHash, () => location.hash);
  const select = useCallback((id: number | null) => {
    location.hash = id === null ? "#/" : `#/r/${id}`;
  }, []);
  return [reportIdOf(hash), select];
}
