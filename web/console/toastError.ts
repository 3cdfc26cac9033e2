import { ApiError } from "../core/api/apiError";
import { toast } from "../kit";

/** An error toast with the service's text, or the screen's own words for anything else. */
export function toastError(error: unknown, fallback = "Не получилось"): void {
  toast(error instanceof ApiError ? error.message : fallback, {
    kind: "error",
  });
}
