import { ApiError } from "../../core/api/apiError";

/** The service's own text of a failure, else the fallback. */
export function eventToastError(
  error: unknown,
  fallback = "Не получилось",
): string {
  return error instanceof ApiError ? error.message : fallback;
}
