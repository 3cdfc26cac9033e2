import type { Message } from "../core/records/messages";
import type { DmChat } from "../core/records/social";
import type { ChatMessages } from "./socialTypes";

/** The chat with a new newest message, moved to the top of the list. */
export function withNewest(
  chats: DmChat[],
  chatId: string,
  message: Message,
  change: (chat: DmChat) => Partial<DmChat> = () => ({}),
): DmChat[] {
  const chat = chats.find((c) => c.id === chatId);
  if (!chat) return chats;
  const updated: DmChat = {
    ...chat,
    last_message: message,
    last_message_at: message.created_at,
    ...change(chat),
  };
  return [updated, ...chats.filter((c) => c.id !== chatId)];
}

export function replaceChat(chats: DmChat[] | null, chat: DmChat): DmChat[] {
  return [chat, ...(chats ?? []).filter((c) => c.id !== chat.id)];
}

/** Loaded messages with one more at the end, unless it is there already. */
export function withMessage(
  entry: ChatMessages | undefined,
  message: Message,
): ChatMessages | undefined {
  if (!entry || entry.items.some((m) => m.id === message.id)) return entry;
  return { ...entry, items: [...entry.items, message] };
}
