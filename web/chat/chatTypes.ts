import type { ReactNode } from "react";
import type { MenuItem, MessageLink } from "../kit";
import type { Message } from "../core/records/messages";
import type { Me, UserSummary } from "../core/records/users";
import type { MentionCandidate } from "./mentions";

export type { MentionCandidate };

export const MAX_MESSAGE_LENGTH = 2000;
export const COUNTER_FROM = 1800;
export const MAX_MENTION_SUGGESTIONS = 8;
export const TYPING_SIGNAL_MS = 3000;
export const EVERYONE_MENTION: MentionCandidate = {
  handle: "все",
  name: "Все, кто читает канал",
};

export type Rect = DOMRect;

export interface ChatFocus {
  id: string;
  key: string | number;
}

export interface MessageActions {
  onAuthor?: (userId: string, rect: Rect) => void;
  onMention?: (handle: string, rect: Rect) => void;
  onLink?: (link: MessageLink, author: UserSummary) => void;
  renderCard?: (message: Message) => ReactNode;
}

export interface ChatViewProps extends MessageActions {
  label: string;
  header: ReactNode;
  resetKey: string;
  items: readonly Message[];
  hasMore: boolean;
  loading: boolean;
  onLoadOlder: () => void;
  /** True while the reader is scrolled up from the newest message, false once back. */
  onReadingBack?: (reading: boolean) => void;
  onSend: (text: string) => Promise<unknown>;
  canWrite: boolean;
  readOnly?: string | null;
  placeholder: string;
  communityId?: string | null;
  typing?: readonly string[];
  onTyping?: () => void;
  me?: Me | null;
  people?: readonly MentionCandidate[];
  knownHandle?: (handle: string) => boolean;
  canMentionEveryone?: boolean;
  focus?: ChatFocus | null;
  notice?: ReactNode;
  composerMenu?: readonly MenuItem[] | null;
}
