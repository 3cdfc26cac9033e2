/** A field's or a form's failure, read out as it appears. */
export function FieldError({
  text,
}: {
  text: string | null | undefined | false;
}) {
  return text ? (
    <p className="ev-field-error" role="alert">
      {text}
    </p>
  ) : null;
}

/** What a failed save says: its own message, else the fallback. */
export const failureText = (failure: unknown, fallback: string) =>
  failure instanceof Error && failure.message ? failure.message : fallback;
