import type {
  Channel,
  Community,
  Member,
  PresenceUpdate,
} from "../records/communities";
import type { MemberCache } from "./members";
import type { RealtimeDeps, RealtimeView, SocketEvent } from "./realtimeTypes";

/** A view announcement that waits for the service's acknowledgement. */
export interface PendingView {
  community: string | null;
  resolve: () => void;
}

/**
 * What the store's helpers (message pages, event handlers, the detail loader, read marks)
 * read and drive of the store: its state and the few moves they make on it.
 */
export interface StoreHost {
  view: RealtimeView;
  deps: RealtimeDeps;
  readonly memberCache: MemberCache;
  readonly readSent: Map<string, string>;
  viewAck: boolean | null;
  pendingView: PendingView | null;
  loadedCommunity: string | null;
  loadGeneration: number;
  heldVoice: SocketEvent[];
  heldLeft: Set<string>;
  heldPresence: Map<string, PresenceUpdate>;
  heldMembers: Map<string, Member>;
  readonly chatOnScreen: boolean;
  /** The reader of the open channel is scrolled up from its newest message. */
  readonly readingBack: boolean;
  set(patch: Partial<RealtimeView>): void;
  select(id: string | null): void;
  reloadDetail(): void;
  refreshCommunities(): Promise<Community[]>;
  addChannel(channel: Channel): void;
  openTextChannel(id: string | null): void;
  reportError(error: unknown): void;
  isSelected(communityId: unknown): boolean;
  sendView(): void;
  /** Hands news to the page's features now, or once the page listens. */
  deliverNews(deliver: () => void): void;
}
