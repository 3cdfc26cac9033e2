import { ApiError } from "../core/api/apiError";

/** What the user reads about a failure: the service's own words, else a fixed fallback. */
export const failureText = (
  error: unknown,
  fallback = "Не получилось",
): string => (error instanceof ApiError ? error.message : fallback);
