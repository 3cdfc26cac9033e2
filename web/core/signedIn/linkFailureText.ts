import { ApiError } from "../api/apiError";
import type { AppLink } from "../links/appLink";

export function linkFailureText(link: AppLink, error: unknown): string {
  if (error instanceof ApiError && error.status === 404)
    return link.kind === "invite"
      ? "Приглашение не найдено или устарело"
      : "Канал не найден: его удалили или вы не в этом сообществе";
  if (error instanceof ApiError) return error.message;
  return "Не получилось открыть ссылку";
}
