import { BadgeMark, featuredBadge } from "../kit";
import type { Message } from "../core/records/messages";
import { clockText } from "./clockText";
import type { MessageActions } from "./chatTypes";
import { MessageBody } from "./MessageBody";
import { UserAvatar } from "./UserAvatar";

interface MessageItemProps extends MessageActions {
  message: Message;
  grouped: boolean;
  found: boolean;
  mentionsMe: boolean;
  communityId: string | null;
  isKnownHandle: (handle: string) => boolean;
  myHandle: string | null;
}

function AuthorHead({
  message,
  communityId,
  onAuthor,
}: Pick<MessageItemProps, "message" | "communityId" | "onAuthor">) {
  const { author } = message;
  const badge = featuredBadge(author, communityId);
  const content = (
    <>
      <UserAvatar user={author} />
      <span className="message-author">
        {author.display_name}
        {badge && <BadgeMark badge={badge} size={15} />}
      </span>
    </>
  );
  return (
    <div className="message-head">
      {onAuthor ? (
        <button
          type="button"
          className="message-author-button"
          aria-haspopup="dialog"
          onClick={(event) =>
            onAuthor(author.id, event.currentTarget.getBoundingClientRect())
          }
        >
          {content}
        </button>
      ) : (
        <span className="message-author-button">{content}</span>
      )}
      <time className="message-time" dateTime={message.created_at}>
        {clockText(message.created_at)}
      </time>
    </div>
  );
}

export function MessageItem({
  message,
  grouped,
  found,
  mentionsMe,
  communityId,
  onAuthor,
  renderCard,
  ...bodyProps
}: MessageItemProps) {
  const classes = ["message"];
  if (grouped) classes.push("is-grouped");
  if (found) classes.push("is-found");
  if (mentionsMe) classes.push("is-mention");
  const card = renderCard?.(message);
  return (
    <article className={classes.join(" ")} data-message={message.id}>
      {!grouped && (
        <AuthorHead
          message={message}
          communityId={communityId}
          onAuthor={onAuthor}
        />
      )}
      {card ? card : <MessageBody message={message} {...bodyProps} />}
    </article>
  );
}
