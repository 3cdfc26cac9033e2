import { useSyncExternalStore } from "react";

const listen = (change: () => void) => {
  document.addEventListener("visibilitychange", change);
  return () => document.removeEventListener("visibilitychange", change);
};

/** Whether the page is hidden, re-rendering when that changes. */
export function useDocumentHidden(): boolean {
  return useSyncExternalStore(listen, () => document.hidden);
}
