import { CountBadge, memberPresence, statusLabel } from "../../kit";
import type { DmChat } from "../../core/records/social";
import { UserAvatar } from "../../chat/UserAvatar";
import { dmPreview } from "./dmPreview";

interface DmEntryProps {
  chat: DmChat;
  meId: string;
  active: boolean;
  blocked: boolean;
  typing: boolean;
  onOpen: () => void;
}

/** One direct chat in the home sidebar. */
export function DmEntry({
  chat,
  meId,
  active,
  blocked,
  typing,
  onOpen,
}: DmEntryProps) {
  const request = chat.request === "incoming";
  const status = memberPresence(chat);
  const label = statusLabel(status, chat, new Date());
  const preview = dmPreview(chat, meId, blocked, typing);
  const classes = ["dm-item"];
  if (active) classes.push("is-active");
  if (chat.unread > 0 && !request) classes.push("is-unread");
  return (
    <button
      type="button"
      className={classes.join(" ")}
      aria-current={active ? "page" : undefined}
      onClick={onOpen}
    >
      <UserAvatar user={chat.user} status={status} statusTip={label} />
      <span className="dm-item-text">
        <span className="dm-item-name">
          {chat.user.display_name}
          <span className="visually-hidden">{`, ${label.toLowerCase()}`}</span>
        </span>
        <span
          className={
            preview.typing ? "dm-item-preview is-typing" : "dm-item-preview"
          }
        >
          {preview.text}
        </span>
      </span>
      {request ? (
        <span className="dm-request-tag">Запрос</span>
      ) : (
        !active && <CountBadge count={chat.unread} />
      )}
    </button>
  );
}
