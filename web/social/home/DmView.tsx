import { useEffect } from "react";
import { Spinner, toast, type MessageLink } from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import type { Message } from "../../core/records/messages";
import type { Me, UserSummary } from "../../core/records/users";
import { ChatView } from "../../chat/ChatView";
import type { Social } from "../socialTypes";
import "./home.css";
import { dmCandidates } from "./dmCandidates";
import { DmHeader } from "./DmHeader";
import { DmRequestBanner } from "./DmRequestBanner";
import { failureToast } from "./failureToast";

interface DmViewProps {
  api: ApiClient;
  me: Me;
  social: Social;
  chatId: string;
  onAuthor?: (userId: string, rect: DOMRect) => void;
  onMention?: (handle: string, rect: DOMRect) => void;
  knownHandle?: (handle: string) => boolean;
  typing?: readonly string[];
  onLink?: (link: MessageLink, author: UserSummary) => void;
  onBlock: (userId: string) => void;
  onUnblock: (userId: string) => void;
  onComplain: (user: UserSummary) => void;
}

const NO_MESSAGES: readonly Message[] = [];

/** A direct chat: the shared chat view fed from the social state. */
export function DmView({
  api,
  me,
  social,
  chatId,
  onAuthor,
  onMention,
  knownHandle,
  typing,
  onLink,
  onBlock,
  onUnblock,
  onComplain,
}: DmViewProps) {
  const { loadMessages, setActive, markRead } = social;
  useEffect(() => {
    void loadMessages(chatId);
    setActive(chatId);
    return () => setActive(null);
  }, [chatId, loadMessages, setActive]);

  const chat = social.chats?.find((c) => c.id === chatId) ?? null;
  const unread = chat?.unread ?? 0;
  // An open chat never keeps unread messages.
  useEffect(() => {
    if (unread > 0) markRead(chatId);
  }, [unread, chatId, markRead]);

  if (!chat)
    return (
      <div className="main-empty">
        {social.chats === null ? (
          <Spinner label="Загружаем переписки" />
        ) : (
          <p className="hint">Переписка не найдена.</p>
        )}
      </div>
    );

  const { user } = chat;
  const name = user.display_name;
  const entry = social.messages[chatId];
  const blocked = social.blocked?.some((u) => u.id === user.id) ?? false;

  return (
    <ChatView
      label={`Переписка с ${name}`}
      header={<DmHeader chat={chat} onAuthor={onAuthor} />}
      notice={
        <DmRequestBanner
          chat={chat}
          blocked={blocked}
          onAccept={() => void social.acceptRequest(chatId).catch(failureToast)}
          onDecline={() =>
            void social.declineRequest(chatId).then(
              () =>
                toast(`Запрос удалён. ${name} об этом не узнает`, {
                  kind: "success",
                }),
              failureToast,
            )
          }
          onBlock={() => onBlock(user.id)}
          onUnblock={() => onUnblock(user.id)}
          onComplain={() => onComplain(user)}
        />
      }
      resetKey={chatId}
      items={entry?.items ?? NO_MESSAGES}
      hasMore={entry?.hasMore ?? false}
      loading={entry?.loading ?? true}
      onLoadOlder={() => void loadMessages(chatId, true)}
      onSend={(text) =>
        social.send(chatId, text).catch((error: unknown) => {
          failureToast(error, "Не отправилось");
          throw error;
        })
      }
      canWrite={chat.can_write}
      readOnly={chat.write_problem}
      placeholder={`Написать ${name}`}
      typing={typing}
      onTyping={() => void api.dmTyping(chatId).catch(() => {})}
      me={me}
      people={dmCandidates(user, social.friends, me.id)}
      knownHandle={knownHandle}
      onAuthor={onAuthor}
      onMention={onMention}
      onLink={onLink}
    />
  );
}
