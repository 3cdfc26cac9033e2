import { useState } from "react";
import { toast } from "../../kit";
import { failureText } from "../failureText";

/**
 * One change sent from a small dialog: the button waits while it goes, success is told and
 * closes the dialog, a failure is told in the service's words (or the fallback) and leaves
 * the dialog open to try again.
 */
export function useSend(onClose: () => void) {
  const [busy, setBusy] = useState(false);
  const send = async (
    call: () => Promise<unknown>,
    success: string,
    fallback: string,
  ) => {
    setBusy(true);
    try {
      await call();
      toast(success, { kind: "success" });
      onClose();
    } catch (error) {
      toast(failureText(error, fallback), { kind: "error" });
      setBusy(false);
    }
  };
  return { busy, send };
}
