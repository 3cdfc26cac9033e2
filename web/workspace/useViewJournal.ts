import { useEffect } from "react";
import { logEvent } from "../core/journal/journal";

/** Journals where the user went, so a problem report tells what was on screen. */
export function useViewJournal(communityId: string | null, view: string): void {
  useEffect(() => {
    logEvent("ui.view", { communityId, view });
  }, [communityId, view]);
}
