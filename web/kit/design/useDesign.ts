import { useSyncExternalStore } from "react";
import { currentDesign, subscribeDesign } from "./designStore";
import type { DesignId } from "./designs";

export function useDesign(): DesignId {
  return useSyncExternalStore(subscribeDesign, currentDesign, currentDesign);
}
