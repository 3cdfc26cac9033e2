import type { ApiClient } from "../api/apiClient";
import type {
  Channel,
  Community,
  CommunityDetail,
} from "../records/communities";
import type { Message } from "../records/messages";
import type { CreateSocket } from "./eventsSocket";
import type { SocketEvent, Subscriber, VoiceAction } from "./socketEvent";

export interface MessagesEntry {
  /** Oldest first. */
  items: Message[];
  hasMore: boolean;
  loading: boolean;
}

export type Counters = Record<string, number>;

/** What the views read; replaced whole on every change. */
export interface RealtimeView {
  communities: Community[] | null;
  selectedId: string | null;
  detail: CommunityDetail | null;
  textChannelId: string | null;
  messages: Record<string, MessagesEntry>;
  unread: Counters;
  mentions: Counters;
  connected: boolean;
  error: string | null;
}

/** The live state handed to the workspace as ws. */
export interface RealtimeState {
  communities: Community[] | null;
  selectedId: string | null;
  select(id: string | null): void;
  detail: CommunityDetail | null;
  reloadDetail(): void;
  applyVoice(type: string, data: Record<string, unknown>): void;
  refreshCommunities(): Promise<Community[]>;
  /** Refreshes the community list, then selects the community (made or joined just now). */
  refreshAndSelect(id: string): Promise<void>;
  textChannelId: string | null;
  openTextChannel(id: string | null): void;
  /** The entry of the open channel, absent when none is loaded. */
  messages: MessagesEntry | undefined;
  loadOlder(): void;
  /** The open channel's reader scrolled up (true) or came back to the newest (false). */
  setReadingBack(reading: boolean): void;
  sendMessage(body: string, channelId?: string): Promise<void>;
  unread: Counters;
  mentions: Counters;
  setChatVisible(visible: boolean): void;
  addChannel(channel: Channel): void;
  connected: boolean;
  reportIdle(since: number | null): void;
  subscribe(fn: Subscriber): () => void;
  error: string | null;
  clearError(): void;
  reportError(error: unknown): void;
}

export interface RealtimeDeps {
  api: ApiClient;
  userId: string;
  onAuthLost: () => void;
  onVoiceAction: (action: VoiceAction) => void;
  createSocket?: CreateSocket;
  random?: () => number;
  storage?: Pick<Storage, "getItem" | "setItem">;
}

export type { SocketEvent, Subscriber, VoiceAction };
