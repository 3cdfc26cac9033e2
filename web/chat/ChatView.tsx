import { useEffect, useRef } from "react";
import { Icon } from "../kit";
import type { ChatViewProps } from "./chatTypes";
import { Composer } from "./Composer";
import { isGrouped } from "./grouping";
import { mentionsUser } from "./mentions";
import { MessageItem } from "./MessageItem";
import { enterConversation } from "./shownConversation";
import { typingText } from "./typingText";
import { useFocusJump } from "./useFocusJump";
import { usePinnedScroll } from "./usePinnedScroll";
import "./chat.css";

const NONE: readonly never[] = [];

/** The message list and composer of every conversation: text channels and direct chats. */
export function ChatView({
  label,
  header,
  resetKey,
  items,
  hasMore,
  loading,
  onLoadOlder,
  onReadingBack,
  onSend,
  canWrite,
  readOnly,
  placeholder,
  communityId = null,
  typing = NONE,
  onTyping,
  me = null,
  people = NONE,
  knownHandle,
  canMentionEveryone = false,
  focus,
  notice,
  composerMenu,
  onAuthor,
  onMention,
  onLink,
  renderCard,
}: ChatViewProps) {
  const list = useRef<HTMLDivElement>(null);
  const { onScroll, pin, unpin } = usePinnedScroll(
    list,
    {
      count: items.length,
      resetKey,
      lastId: items.at(-1)?.id,
    },
    onReadingBack,
  );
  useFocusJump(list, focus, resetKey, unpin);
  const displayed = useRef(false);
  useEffect(() => {
    displayed.current = true;
  }, []);
  // A chat without a box counts as shown too: the next one is a switch.
  useEffect(() => {
    enterConversation(resetKey);
  }, [resetKey]);

  const myHandle = me?.handle?.toLowerCase() ?? null;
  const handles = new Set(people.map((p) => p.handle.toLowerCase()));
  const isKnownHandle = (handle: string) =>
    handles.has(handle) || handle === myHandle || !!knownHandle?.(handle);
  const typingLine = typingText(typing);

  // An empty chat is marked so the trial design's "rooms" wall can draw behind it.
  const empty = items.length === 0 && !loading;
  return (
    <section className={empty ? "chat is-empty" : "chat"} aria-label={label}>
      <header className="chat-header main-head">{header}</header>
      {notice}
      <div className="chat-messages" ref={list} onScroll={onScroll}>
        {hasMore && items.length > 0 && (
          <button
            type="button"
            className="link-button chat-older"
            disabled={loading}
            onClick={onLoadOlder}
          >
            Показать раньше
          </button>
        )}
        {empty && (
          <p className="hint chat-empty">
            {canWrite
              ? "Здесь пока пусто. Напишите первым."
              : "Здесь пока пусто."}
          </p>
        )}
        {items.map((message, i) => {
          const found = message.id === focus?.id;
          return (
            <MessageItem
              // A new jump to the same message replays its highlight.
              key={found ? `${message.id}:${focus.key}` : message.id}
              message={message}
              grouped={isGrouped(items[i - 1], message)}
              found={found}
              mentionsMe={
                me !== null &&
                message.author.id !== me.id &&
                mentionsUser(message, me)
              }
              communityId={communityId}
              isKnownHandle={isKnownHandle}
              myHandle={myHandle}
              onAuthor={onAuthor}
              onMention={onMention}
              onLink={onLink}
              renderCard={renderCard}
            />
          );
        })}
      </div>
      <div className="chat-typing-slot">
        {typingLine && (
          <p className="chat-typing">
            <span className="typing-dots" aria-hidden="true">
              <span />
              <span />
              <span />
            </span>
            {typingLine}
          </p>
        )}
      </div>
      {canWrite ? (
        <Composer
          resetKey={resetKey}
          placeholder={placeholder}
          people={people}
          canMentionEveryone={canMentionEveryone}
          composerMenu={composerMenu}
          onSend={onSend}
          onTyping={onTyping}
          onSent={pin}
          focusOnMount={displayed.current}
        />
      ) : (
        readOnly && (
          <p className="chat-readonly hint">
            <Icon name="lock" size={14} />
            {readOnly}
          </p>
        )
      )}
    </section>
  );
}
