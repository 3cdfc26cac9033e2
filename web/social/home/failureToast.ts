import { toast } from "../../kit";
import { ApiError } from "../../core/api/apiError";

/** Every failed action of the social views: the service's words, else the fallback. */
export function failureToast(error: unknown, fallback = "Не получилось") {
  toast(error instanceof ApiError ? error.message : fallback, {
    kind: "error",
  });
}
