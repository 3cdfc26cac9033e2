import type { SocialView } from "./socialTypes";

export function attentionOf({
  friends,
  chats,
}: Pick<SocialView, "friends" | "chats">): number {
  const requests = friends?.incoming.length ?? 0;
  // An unanswered request is one thing to look at, however many messages it holds.
  const unread = (chats ?? []).reduce(
    (sum, chat) =>
      sum +
      (chat.request === "incoming" ? Math.min(1, chat.unread) : chat.unread),
    0,
  );
  return requests + unread;
}
