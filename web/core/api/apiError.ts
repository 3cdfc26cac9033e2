// Every failure of a service call reaches the caller as this error; its message is shown as is.
export class ApiError extends Error {
  readonly status: number;

  constructor(message: string, status: number) {
    super(message);
    this.name = "ApiError";
    this.status = status;
  }
}

/** The body of an error answer; only a text detail is ever shown. */
export interface ApiErrorBody {
  detail?: unknown;
}

export const HTTP_ERROR_TEXTS: Readonly<Record<number, string>> = {
  401: "Нужно войти заново",
  403: "Недостаточно прав",
  404: "Не найдено",
  409: "Конфликт",
  410: "Этот способ входа выключен",
  422: "Проверьте поля",
  429: "Слишком много попыток, попробуйте позже",
};

export const UNREACHABLE_TEXT = "Не удалось связаться с сервером";

// A success answer without the record the caller needs is as useless as an error.
export const BAD_ANSWER_TEXT = "Сервер прислал непонятный ответ";

export function httpErrorText(status: number): string {
  return HTTP_ERROR_TEXTS[status] ?? `Ошибка сервера ${status}`;
}
