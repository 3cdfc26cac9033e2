export const MIC_DENIED_TEXT =
  "Нет доступа к микрофону. Разрешите его в настройках браузера.";
export const MIC_MISSING_TEXT = "Микрофон не найден.";

const DENIED = new Set([
  "NotAllowedError",
  "PermissionDeniedError",
  "SecurityError",
]);
const MISSING = new Set([
  "NotFoundError",
  "DevicesNotFoundError",
  "OverconstrainedError",
]);

const errorName = (error: unknown) =>
  error instanceof Error || error instanceof DOMException ? error.name : "";

/** A microphone failure as the voice view shows it. */
export function micErrorText(error: unknown): string {
  const name = errorName(error);
  if (DENIED.has(name)) return MIC_DENIED_TEXT;
  if (MISSING.has(name)) return MIC_MISSING_TEXT;
  if (error instanceof Error && error.message) return error.message;
  return String(error);
}
