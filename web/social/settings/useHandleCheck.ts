import { useEffect, useState } from "react";
import type { ApiClient } from "../../core/api/apiClient";
import { normalHandle } from "./profileForm";

export type HandleCheck =
  { state: "idle" | "checking" | "ok" } | { state: "bad"; reason: string };

const CHECK_DELAY_MS = 450;

/** Asks the service whether a typed handle is free, once typing pauses. */
export function useHandleCheck(
  api: ApiClient,
  typed: string,
  current: string | null,
): HandleCheck {
  const handle = normalHandle(typed);
  const unchanged = handle === "" || handle === (current ?? "");
  const [check, setCheck] = useState<HandleCheck>({ state: "idle" });
  useEffect(() => {
    if (unchanged) {
      setCheck({ state: "idle" });
      return;
    }
    setCheck({ state: "checking" });
    // An answer for an older input must not overwrite the newer one's.
    let live = true;
    const timer = window.setTimeout(() => {
      api.checkHandle(handle).then(
        (answer) =>
          live &&
          setCheck(
            answer.available
              ? { state: "ok" }
              : { state: "bad", reason: answer.reason ?? "Этот ник занят" },
          ),
        () => live && setCheck({ state: "idle" }),
      );
    }, CHECK_DELAY_MS);
    return () => {
      live = false;
      window.clearTimeout(timer);
    };
  }, [api, handle, unchanged]);
  return check;
}
