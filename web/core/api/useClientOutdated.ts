import { useSyncExternalStore } from "react";
import { getClientOutdated, subscribeClientOutdated } from "./outdated";

export function useClientOutdated(): string | null {
  return useSyncExternalStore(subscribeClientOutdated, getClientOutdated);
}
