import { Icon, splitLinks, type MessageLink } from "../kit";
import type { Message } from "../core/records/messages";
import type { MessageActions } from "./chatTypes";
import { splitMentions } from "./mentions";

interface MessageBodyProps extends Pick<
  MessageActions,
  "onLink" | "onMention"
> {
  message: Message;
  /** Lower-cased. */
  isKnownHandle: (handle: string) => boolean;
  myHandle: string | null;
}

const isBad = (link: MessageLink | undefined) =>
  link?.verdict === "blocked" || link?.verdict === "lookalike";

function TextWithMentions({
  text,
  message,
  isKnownHandle,
  myHandle,
  onMention,
}: Omit<MessageBodyProps, "onLink"> & { text: string }) {
  const spans = splitMentions(text, isKnownHandle, message.mention_everyone);
  return spans.map((span, i) => {
    if (span.everyone)
      return (
        <span key={i} className="mention is-me">
          {span.text}
        </span>
      );
    if (span.handle === undefined) return span.text;
    const className = span.handle === myHandle ? "mention is-me" : "mention";
    const handle = span.handle;
    return onMention ? (
      <button
        key={i}
        type="button"
        className={className}
        aria-haspopup="dialog"
        onClick={(event) =>
          onMention(handle, event.currentTarget.getBoundingClientRect())
        }
      >
        {span.text}
      </button>
    ) : (
      <span key={i} className={className}>
        {span.text}
      </span>
    );
  });
}

function LinkFlag({ link }: { link: MessageLink }) {
  const blocked = link.verdict === "blocked";
  return (
    <p className="message-link-flag">
      <Icon name={blocked ? "ban" : "warning"} size={14} />
      {blocked
        ? `Опасная ссылка на ${link.host}, открывать не будем`
        : `Похоже на ${link.like ?? ""}, но это другой сайт: ${link.host}`}
    </p>
  );
}

export function MessageBody({ onLink, ...rest }: MessageBodyProps) {
  const { message } = rest;
  const spans = splitLinks(message.body, onLink ? message.links : null);
  const flagged = spans.flatMap((span) =>
    span.link && isBad(span.link) ? [span.link] : [],
  );
  return (
    <>
      <p className="message-body">
        {spans.map((span, i) => {
          const link = span.link;
          if (!link || !onLink)
            return <TextWithMentions key={i} text={span.text} {...rest} />;
          return (
            <button
              key={i}
              type="button"
              className={isBad(link) ? "message-link is-bad" : "message-link"}
              onClick={() => onLink(link, message.author)}
            >
              {span.text}
            </button>
          );
        })}
      </p>
      {flagged.map((link, i) => (
        <LinkFlag key={i} link={link} />
      ))}
    </>
  );
}
