import { useState } from "react";
import { toast } from "../../kit";
import { ApiError } from "../../core/api/apiError";
import type { Me } from "../../core/records/users";

/** What a failed call tells the user: the service's own text when there is one. */
export function failureText(
  error: unknown,
  fallback = "Не получилось",
): string {
  return error instanceof ApiError ? error.message : fallback;
}

/** Runs a service call that answers the updated account; whether it went well. */
export type SaveRun = (
  action: () => Promise<Me>,
  successText: string,
) => Promise<boolean>;

/** Runs one service call that answers the updated account, and says how it went. */
export function useSaveAction(onMe: (me: Me) => void) {
  const [busy, setBusy] = useState(false);
  const run = async (
    action: () => Promise<Me>,
    successText: string,
    failureFallback = "Не получилось",
  ): Promise<boolean> => {
    setBusy(true);
    try {
      onMe(await action());
      toast(successText, { kind: "success" });
      return true;
    } catch (error) {
      toast(failureText(error, failureFallback), { kind: "error" });
      return false;
    } finally {
      setBusy(false);
    }
  };
  return [busy, run] as const;
}
