import { useCallback, useSyncExternalStore } from "react";

// The open report lives in the address ("#/r/12"), so a link or a reload opens it again.

const REPORT_HASH = /^#\/r\/(\d+)$/;

export function reportIdOf(hash: string): number | null {
  const match = REPORT_HASH.exec(hash);
  return match ? Number(match[1]) : null;
}

const subscribe = (changed: () => void) => {
  window.addEventListener("hashchange", changed);
  return () => window.removeEventListener("hashchange", changed);
};

export function useReportRoute(): [number | null, (id: number | null) => void] {
  const hash = useSyncExternalStore(subscribe, () => location.hash);
  const select = useCallback((id: number | null) => {
    location.hash = id === null ? "#/" : `#/r/${id}`;
  }, []);
  return [reportIdOf(hash), select];
}
