import { ApiError } from "../api/apiError";
import { loopbackOverride } from "../api/settings";

export const BAD_SERVER_TEXT =
  "Адрес сервера: https://… (http:// только для этого компьютера)";

/**
 * A server address typed by the user. Sign-ins carry passwords, so plain http is allowed
 * only for a service on this machine.
 */
export function serverBaseFromInput(text: string): string {
  let url: URL;
  try {
    url = new URL(text.trim());
  } catch {
    throw new ApiError(BAD_SERVER_TEXT, 0);
  }
  if (url.username || url.password) throw new ApiError(BAD_SERVER_TEXT, 0);
  if (url.protocol === "https:")
    return `${url.origin}${url.pathname}`.replace(/\/+$/, "");
  if (url.protocol === "http:" && loopbackOverride(url.href) !== null)
    return `${url.origin}${url.pathname}`.replace(/\/+$/, "");
  throw new ApiError(BAD_SERVER_TEXT, 0);
}
