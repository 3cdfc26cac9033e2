import { useSyncExternalStore } from "react";

// Whether the navigation drawer of a narrow window is open; nothing else keeps it.
let open = false;
const listeners = new Set<() => void>();

export function setNavDrawerOpen(value: boolean): void {
  if (value === open) return;
  open = value;
  for (const listener of [...listeners]) listener();
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

export function useNavDrawerOpen(): boolean {
  return useSyncExternalStore(
    subscribe,
    () => open,
    () => open,
  );
}
