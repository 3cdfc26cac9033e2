import { useEffect, useState } from "react";

export const RESEND_AFTER_MS = 60_000;

/** Seconds until the reset code may be asked for again; ticks only while counting. */
export function useResendCountdown() {
  const [resendAt, setResendAt] = useState(0);
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    if (resendAt <= Date.now()) return;
    const timer = setInterval(() => {
      const at = Date.now();
      setNow(at);
      if (at >= resendAt) clearInterval(timer);
    }, 1000);
    return () => clearInterval(timer);
  }, [resendAt]);
  return {
    secondsLeft: Math.max(0, Math.ceil((resendAt - now) / 1000)),
    start() {
      const at = Date.now();
      setNow(at);
      setResendAt(at + RESEND_AFTER_MS);
    },
  };
}
