import { useEffect } from "react";

/** Keeps a class on the page's body while `on` holds, for styles outside this tree. */
export function useBodyClass(name: string, on: boolean): void {
  useEffect(() => {
    if (!on) return;
    document.body.classList.add(name);
    return () => document.body.classList.remove(name);
  }, [name, on]);
}
