import type { ReactNode } from "react";
import { Icon, type MenuItem, type MessageLink } from "../kit";
import type { ApiClient } from "../core/api/apiClient";
import { effectivePermissions, hasPermission } from "../core/permissions";
import type { RealtimeState } from "../core/realtime";
import type { Channel } from "../core/records/communities";
import type { Message } from "../core/records/messages";
import type { Me, UserSummary } from "../core/records/users";
import { ChatView } from "../chat/ChatView";
import type { ChatFocus, MentionCandidate } from "../chat/chatTypes";

interface TextChannelViewProps {
  headerCenter?: ReactNode;
  headerEnd?: ReactNode;
  api: ApiClient;
  ws: Pick<
    RealtimeState,
    "detail" | "messages" | "loadOlder" | "setReadingBack" | "sendMessage"
  >;
  me: Me;
  channel: Channel;
  canWrite: boolean;
  readOnly: string | null;
  onAuthor?: (userId: string, rect: DOMRect) => void;
  onMention?: (handle: string, rect: DOMRect) => void;
  knownHandle?: (handle: string) => boolean;
  typing?: readonly string[];
  onLink?: (link: MessageLink, author: UserSummary) => void;
  focus?: ChatFocus | null;
  renderCard?: (message: Message) => ReactNode;
  composerMenu?: readonly MenuItem[] | null;
}

const NO_MESSAGES: readonly Message[] = [];

/** A community's text channel: the shared chat view with the channel's header and rights. */
export function TextChannelView({
  headerCenter,
  headerEnd,
  api,
  ws,
  me,
  channel,
  ...passed
}: TextChannelViewProps) {
  const detail = ws.detail;
  const members = detail?.members ?? [];
  const myMember = members.find((m) => m.user.id === me.id) ?? null;
  const people: MentionCandidate[] = members.flatMap((m) =>
    m.user.id !== me.id && m.user.handle
      ? [{ handle: m.user.handle, name: m.user.display_name, user: m.user }]
      : [],
  );
  const canMentionEveryone =
    detail !== null &&
    hasPermission(effectivePermissions(detail, myMember), "mention_everyone");
  const entry = ws.messages;

  return (
    <ChatView
      label={`Чат ${channel.name}`}
      header={
        <>
          <Icon name="hash" size={18} />
          <h2 className="chat-header-name main-title">{channel.name}</h2>
          {/* Stays while empty: a pill that goes leaves its ghost in it. */}
          <div className="chat-header-center">{headerCenter}</div>
          {headerEnd && <div className="chat-header-end">{headerEnd}</div>}
        </>
      }
      resetKey={channel.id}
      items={entry?.items ?? NO_MESSAGES}
      hasMore={entry?.hasMore ?? false}
      loading={entry?.loading ?? false}
      onLoadOlder={ws.loadOlder}
      onReadingBack={ws.setReadingBack}
      onSend={(text) => ws.sendMessage(text, channel.id)}
      placeholder={`Написать в #${channel.name}`}
      communityId={channel.community_id}
      people={people}
      canMentionEveryone={canMentionEveryone}
      onTyping={() => void api.typing(channel.id).catch(() => {})}
      me={me}
      {...passed}
    />
  );
}
