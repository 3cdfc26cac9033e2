import { isDesktop } from "../../core/bridge";

const DENIED = new Set([
  "NotAllowedError",
  "PermissionDeniedError",
  "SecurityError",
]);
const MISSING = new Set(["NotFoundError", "DevicesNotFoundError"]);
const BUSY = new Set(["NotReadableError", "TrackStartError", "AbortError"]);

/** A test that could not run, said so the user knows what to do about it. */
export function micTestErrorText(error: unknown, desktop = isDesktop): string {
  const name =
    error instanceof Error || error instanceof DOMException ? error.name : "";
  if (DENIED.has(name))
    return desktop
      ? "Нет доступа к микрофону. Windows: Параметры → Конфиденциальность и защита → Микрофон → разрешить классическим приложениям."
      : "Нет доступа к микрофону. Разрешите его для этого сайта в настройках браузера.";
  if (MISSING.has(name))
    return "Микрофон не найден. Подключите его и попробуйте ещё раз.";
  if (BUSY.has(name))
    return "Микрофон занят другой программой или не отвечает. Закройте её или выберите другой микрофон.";
  const message = error instanceof Error ? error.message : String(error);
  return `Проверка не получилась: ${message}`;
}
