import { useSyncExternalStore } from "react";

export const NARROW_QUERY = "(max-width: 960px)";

function query(): MediaQueryList | null {
  return typeof window.matchMedia === "function"
    ? window.matchMedia(NARROW_QUERY)
    : null;
}

function subscribe(notify: () => void): () => void {
  const list = query();
  list?.addEventListener("change", notify);
  return () => list?.removeEventListener("change", notify);
}

const isNarrow = () => query()?.matches ?? false;

export function useNarrowLayout(): boolean {
  return useSyncExternalStore(subscribe, isNarrow, () => false);
}
