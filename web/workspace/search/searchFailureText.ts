import { ApiError } from "../../core/api/apiError";

export const SEARCH_UNAVAILABLE_TEXT = "Поиск на сервере сейчас недоступен";

/** A service without search answers 404; any other failure says its own text. */
export function searchFailureText(error: unknown): string {
  if (error instanceof ApiError)
    return error.status === 404 ? SEARCH_UNAVAILABLE_TEXT : error.message;
  return SEARCH_UNAVAILABLE_TEXT;
}
