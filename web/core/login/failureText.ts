import { ApiError, UNREACHABLE_TEXT } from "../api/apiError";
import { logEvent } from "../journal/journal";

/**
 * The service's own words when it gave any; otherwise the connection is to blame. Anything
 * that is not the service's answer may be our own fault, so it is journaled with its stack.
 */
export function failureText(error: unknown): string {
  if (error instanceof ApiError) return error.message;
  logEvent("login.failed", { error });
  return UNREACHABLE_TEXT;
}
