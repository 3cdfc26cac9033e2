import { useState } from "react";
import { failureText } from "./FieldError";

/**
 * A dialog's save in flight: busy while it runs; a failure leaves its text and frees the
 * button again. Success leaves busy on, since the dialog closes.
 */
export function useSaving(fallback: string) {
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState("");
  const run = async (save: () => Promise<unknown>) => {
    setBusy(true);
    setError("");
    try {
      await save();
    } catch (failure) {
      setError(failureText(failure, fallback));
      setBusy(false);
    }
  };
  return { busy, error, run };
}
