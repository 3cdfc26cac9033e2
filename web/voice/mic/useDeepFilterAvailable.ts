import { useEffect, useState } from "react";
import { deepFilterAvailable } from "./deepFilterFiles";

/** Whether «Максимальное» can run here; null while that is being found out. */
export function useDeepFilterAvailable(
  check: () => Promise<boolean> = deepFilterAvailable,
): boolean | null {
  const [available, setAvailable] = useState<boolean | null>(null);
  useEffect(() => {
    let current = true;
    void check().then((answer) => {
      if (current) setAvailable(answer);
    });
    return () => {
      current = false;
    };
  }, [check]);
  return available;
}
