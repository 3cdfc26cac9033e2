import { ApiError, UNREACHABLE_TEXT } from "../api/apiError";

/** The service's own words when it gave any; otherwise the connection is to blame. */
export function failureText(error: unknown): string {
  return error instanceof ApiError ? error.message : UNREACHABLE_TEXT;
}
