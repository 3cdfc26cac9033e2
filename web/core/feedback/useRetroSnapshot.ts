import { useEffect, useState } from "react";
import type { FeedbackRetro, RetroRecording } from "./recorderTypes";

/** Waits for the dump taken at opening; a failed one counts as none. */
export function useRetroSnapshot(
  snapshot: FeedbackRetro["snapshot"],
): RetroRecording | null | undefined {
  const [value, setValue] = useState<RetroRecording | null | undefined>(
    snapshot ? undefined : null,
  );
  useEffect(() => {
    if (!snapshot) return;
    let live = true;
    snapshot.then(
      (dump) => live && setValue(dump),
      () => live && setValue(null),
    );
    return () => {
      live = false;
    };
  }, [snapshot]);
  return value;
}
