import { activeActivity, memberPresence, statusLabel } from "../../kit";
import type { DmChat } from "../../core/records/social";
import { UserAvatar } from "../../chat/UserAvatar";

interface DmHeaderProps {
  chat: DmChat;
  /** Opens the person's card; without it the header is only a title. */
  onAuthor?: (userId: string, rect: DOMRect) => void;
}

export function DmHeader({ chat, onAuthor }: DmHeaderProps) {
  const { user } = chat;
  const now = new Date();
  const status = memberPresence(chat);
  const label = statusLabel(status, chat, now);
  const content = (
    <>
      <UserAvatar user={user} status={status} statusTip={label} />
      <span className="dm-header-text">
        <span className="chat-header-name main-title">
          {user.display_name}
          {user.handle && (
            <span className="friend-handle">{`@${user.handle}`}</span>
          )}
        </span>
        <span className="dm-header-status">
          {activeActivity(chat, now)?.text ?? label}
        </span>
      </span>
    </>
  );
  return onAuthor ? (
    <button
      type="button"
      className="dm-header"
      aria-haspopup="dialog"
      onClick={(event) =>
        onAuthor(user.id, event.currentTarget.getBoundingClientRect())
      }
    >
      {content}
    </button>
  ) : (
    <div className="dm-header">{content}</div>
  );
}
