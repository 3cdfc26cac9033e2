import { useState } from "react";
import type { UpdateInfo } from "../../core/bridge";
import { checkForUpdatesNow } from "../../core/updates/updateNotices";

export type UpdateCheck =
  | { state: "idle" | "checking" | "latest" | "error" }
  | { state: "found"; info: UpdateInfo };

/** The update check the user starts by hand from the application tab. */
export function useUpdateCheck(apiBase: string) {
  const [check, setCheck] = useState<UpdateCheck>({ state: "idle" });
  const run = () => {
    setCheck({ state: "checking" });
    checkForUpdatesNow(apiBase).then(
      (info) => setCheck(info ? { state: "found", info } : { state: "latest" }),
      () => setCheck({ state: "error" }),
    );
  };
  return { check, run };
}
