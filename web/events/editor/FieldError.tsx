import { useRef } from "react";

/**
 * A field's or a form's failure, read out as it appears. When the same text comes back on a
 * later attempt it shakes again ("is-again"): the new key restarts the animation.
 */
export function FieldError({
  text,
  attempt = 0,
}: {
  text: string | null | undefined | false;
  /** The submit attempt that produced the text. */
  attempt?: number;
}) {
  const first = useRef<{ text: string; attempt: number } | null>(null);
  if (!text) {
    first.current = null;
    return null;
  }
  if (first.current?.text !== text) first.current = { text, attempt };
  const again = attempt > first.current.attempt;
  return (
    <p
      key={again ? attempt : "first"}
      className={again ? "ev-field-error is-again" : "ev-field-error"}
      role="alert"
    >
      {text}
    </p>
  );
}

/** What a failed save says: its own message, else the fallback. */
export const failureText = (failure: unknown, fallback: string) =>
  failure instanceof Error && failure.message ? failure.message : fallback;
