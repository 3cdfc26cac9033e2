import type { ApiClient } from "../core/api/apiClient";
import type { RealtimeState } from "../core/realtime";
import type { PresenceFields } from "../core/records/communities";
import type { Message } from "../core/records/messages";
import type {
  ComplaintRequest,
  DmChat,
  FriendsList,
} from "../core/records/social";
import type { UserSummary } from "../core/records/users";

/** Messages per page; a shorter page means the start of the chat was reached. */
export const DM_PAGE_SIZE = 50;
/** How long the first load waits for the socket to connect. */
export const SOCIAL_CONNECT_WAIT_MS = 1500;

export interface ChatMessages {
  /** Oldest first. */
  items: Message[];
  hasMore: boolean;
  loading: boolean;
}

/** What the views read; replaced whole on every change. */
export interface SocialView {
  friends: FriendsList | null;
  chats: DmChat[] | null;
  blocked: UserSummary[] | null;
  messages: Record<string, ChatMessages>;
}

export interface SocialActions {
  loadMessages(chatId: string, older?: boolean): Promise<void>;
  setActive(chatId: string | null): void;
  markRead(chatId: string, messageId?: string): void;
  openChat(userId: string): Promise<DmChat>;
  send(chatId: string, body: string): Promise<Message>;
  reloadFriends(): Promise<void>;
  addFriend(body: { user_id: string }): Promise<void>;
  acceptFriend(userId: string): Promise<void>;
  removeFriend(userId: string): Promise<void>;
  block(userId: string): Promise<void>;
  unblock(userId: string): Promise<void>;
  acceptRequest(chatId: string): Promise<void>;
  declineRequest(chatId: string): Promise<void>;
  complain(
    userId: string,
    body: ComplaintRequest,
  ): Promise<{ blocked: boolean }>;
  isFriend(userId: string): boolean;
}

/** The signed-in user's friends, blocks and direct chats, handed down as the prop social. */
export interface Social extends SocialView, SocialActions {
  /** Incoming friend requests plus unread messages; a request chat counts at most 1. */
  attention: number;
}

export interface SocialDeps {
  api: ApiClient;
  userId: string;
  guest: boolean;
  connected: () => boolean;
  subscribe: RealtimeState["subscribe"];
  pageVisible: () => boolean;
  onIncoming: (chat: DmChat, message: Message) => void;
}

/** The presence of a friend or a chat partner as the socket last told it. */
export interface PresenceNews extends PresenceFields {
  online: boolean;
}
