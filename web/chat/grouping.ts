import type { Message } from "../core/records/messages";

export const GROUP_WINDOW_MS = 300_000;

/** Whether a message continues the previous one's group (same author, under five minutes). */
export function isGrouped(previous: Message | undefined, message: Message) {
  if (!previous || previous.author.id !== message.author.id) return false;
  const gap = Date.parse(message.created_at) - Date.parse(previous.created_at);
  return gap >= 0 && gap < GROUP_WINDOW_MS;
}
