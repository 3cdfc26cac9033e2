import { ApiError } from "../api/apiError";
import { communitiesOnce } from "../api/earlyAnswers";
import { logEvent } from "../journal/journal";
import { noteServerEvent } from "../journal/serverEvents";
import type {
  Channel,
  Community,
  Member,
  PresenceUpdate,
} from "../records/communities";
import { checkReadMark, type ReadMarkMemory } from "./readMarks";
import { applyCoreEvent } from "./coreHandlers";
import { loadDetail } from "./detailLoader";
import { EventsSocket } from "./eventsSocket";
import { MemberCache } from "./members";
import { loadNewestPage, loadOlderPage } from "./channelMessages";
import type {
  Counters,
  RealtimeDeps,
  RealtimeView,
  SocketEvent,
  Subscriber,
} from "./realtimeTypes";
import { eventsOfFrame } from "./socketEvent";
import type { PendingView, StoreHost } from "./storeHost";
import {
  CONNECTING_SWEEP_MS,
  applyVoiceEvent,
  dropStaleConnecting,
  hasConnecting,
} from "./voiceOccupants";

export const LAST_COMMUNITY_KEY = "ramb-lora:last-community";
export const VIEW_ACK_WAIT_MS = 1500;
/** News held for a page that is not listening yet; beyond this it is dropped. */
export const HELD_NEWS_LIMIT = 1000;

const sum = (counters: Counters) =>
  Object.values(counters).reduce((a, b) => a + b, 0);

function readStoredSelection(deps: RealtimeDeps): string | null {
  try {
    return (deps.storage ?? localStorage).getItem(LAST_COMMUNITY_KEY);
  } catch {
    return null;
  }
}

/**
 * The signed-in user's live view of the service: communities, the selected community's
 * detail, the open text channel and the one socket that keeps them current. A plain store;
 * React reads it through useRealtime.
 */
export class RealtimeStore implements StoreHost {
  view: RealtimeView;
  deps: RealtimeDeps;
  readonly socket: EventsSocket;
  readonly memberCache = new MemberCache();

  chatVisible = false;
  readingBack = false;
  pageVisible = true;
  readonly readSent = new Map<string, string>();
  idleSince: number | null = null;
  viewAck: boolean | null = null;
  lastView: string | null = null;
  pendingView: PendingView | null = null;
  loadedCommunity: string | null = null;
  loadGeneration = 0;
  heldVoice: SocketEvent[] = [];
  heldLeft = new Set<string>();
  heldPresence = new Map<string, PresenceUpdate>();
  heldMembers = new Map<string, Member>();

  private readonly subscribers = new Set<Subscriber>();
  private readonly listeners = new Set<() => void>();
  private readonly readMemory: ReadMarkMemory = { key: null };
  private sweep: ReturnType<typeof setInterval> | null = null;
  private running = false;
  private heldNews: (() => void)[] | null = null;
  private releasing = false;

  constructor(deps: RealtimeDeps) {
    this.deps = deps;
    this.view = {
      communities: null,
      selectedId: readStoredSelection(deps),
      detail: null,
      textChannelId: null,
      messages: {},
      unread: {},
      mentions: {},
      connected: false,
      error: null,
    };
    this.socket = new EventsSocket(
      deps.api,
      {
        opened: (attempt) => this.opened(attempt),
        frame: (text) => this.frame(text),
        closed: () => this.set({ connected: false }),
        authLost: () => this.deps.onAuthLost(),
      },
      deps.createSocket,
      deps.random,
    );
  }

  // ---- life cycle ----

  start(): void {
    if (this.running) return;
    this.running = true;
    this.socket.start();
    void this.refreshCommunities().then((list) => {
      if (!this.running) return;
      const stored = this.view.selectedId;
      const keep = list.some((c) => c.id === stored);
      const id = keep ? stored : (list[0]?.id ?? null);
      // The stored id is only a wish until it is known to be in the list.
      this.view = { ...this.view, selectedId: null };
      this.select(id);
    });
  }

  /**
   * Until releaseNews, what the page's features hear (subscribers' events, voice actions)
   * waits in order; the store's own state follows the service meanwhile. A store started
   * before the signed-in view is on screen holds its news until that view listens.
   */
  holdNews(): void {
    this.heldNews ??= [];
  }

  /** Delivers the held news, in order, once the effects now running have subscribed. */
  releaseNews(): void {
    if (this.heldNews === null || this.releasing) return;
    this.releasing = true;
    queueMicrotask(() => {
      const held = this.heldNews ?? [];
      this.heldNews = null;
      this.releasing = false;
      for (const deliver of held) deliver();
    });
  }

  /** Runs the delivery now, or in order after the held news when news is held. */
  deliverNews(deliver: () => void): void {
    if (this.heldNews === null) return deliver();
    if (this.heldNews.length < HELD_NEWS_LIMIT) this.heldNews.push(deliver);
  }

  stop(): void {
    this.running = false;
    this.socket.stop();
    if (this.sweep !== null) clearInterval(this.sweep);
    this.sweep = null;
  }

  // ---- React's side ----

  getView = (): RealtimeView => this.view;

  listen = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  set(patch: Partial<RealtimeView>): void {
    const before = this.view;
    this.view = { ...before, ...patch };
    checkReadMark(this, this.readMemory);
    if (
      this.view.communities !== before.communities ||
      this.view.unread !== before.unread ||
      this.view.mentions !== before.mentions
    )
      this.syncCommunityCounters();
    this.syncSweep();
    for (const listener of [...this.listeners]) listener();
  }

  // ---- operations ----

  select(id: string | null): void {
    if (id === this.view.selectedId) return;
    this.loadedCommunity = null;
    this.heldVoice = [];
    this.set({ selectedId: id, detail: null, unread: {}, mentions: {} });
    if (id === null) return;
    try {
      (this.deps.storage ?? localStorage).setItem(LAST_COMMUNITY_KEY, id);
    } catch {
      // A page without storage only forgets the choice.
    }
    void this.announceView().then(() => {
      if (this.view.selectedId === id) void loadDetail(this, id);
    });
  }

  reloadDetail(): void {
    const id = this.view.selectedId;
    if (id !== null) void loadDetail(this, id);
  }

  async refreshCommunities(): Promise<Community[]> {
    try {
      const list = await communitiesOnce(this.deps.api);
      this.set({ communities: list });
      return list;
    } catch (error) {
      this.reportError(error);
      return [];
    }
  }

  /** A community just made or joined: the list learns of it first, then it opens. */
  async refreshAndSelect(id: string): Promise<void> {
    await this.refreshCommunities();
    this.select(id);
  }

  applyVoice(type: string, data: Record<string, unknown>): void {
    const detail = this.view.detail;
    if (detail)
      this.set({ detail: applyVoiceEvent(detail, type, data, Date.now()) });
  }

  addChannel(channel: Channel): void {
    const detail = this.view.detail;
    if (
      !detail ||
      channel.community_id !== detail.community.id ||
      detail.channels.some((c) => c.id === channel.id)
    )
      return;
    const added = { ...channel, voice: channel.voice ?? [] };
    this.set({
      detail: {
        ...detail,
        channels: [...detail.channels, added].sort(
          (a, b) => a.position - b.position,
        ),
      },
    });
  }

  openTextChannel(id: string | null): void {
    this.set({ textChannelId: id });
    this.sendView();
    if (id !== null && !this.view.messages[id]) void loadNewestPage(this, id);
  }

  loadOlder(): void {
    const id = this.view.textChannelId;
    if (id !== null) void loadOlderPage(this, id);
  }

  /**
   * Sends to the given channel, by default the open one. A composer names its channel, so a
   * send still queued when the user opens another channel lands where it was written.
   */
  async sendMessage(
    body: string,
    id: string | null = this.view.textChannelId,
  ): Promise<void> {
    if (id === null) return;
    try {
      await this.deps.api.sendMessage(id, body);
    } catch (error) {
      this.reportError(error);
      throw error;
    }
  }

  setChatVisible(visible: boolean): void {
    this.chatVisible = visible;
    this.set({});
  }

  setReadingBack(reading: boolean): void {
    this.readingBack = reading;
  }

  setPageVisible(visible: boolean): void {
    this.pageVisible = visible;
    this.set({});
  }

  get chatOnScreen(): boolean {
    return this.chatVisible && this.pageVisible;
  }

  reportIdle(since: number | null): void {
    if ((since === null) === (this.idleSince === null)) return;
    this.idleSince = since;
    this.sendIdle();
  }

  subscribe(fn: Subscriber): () => void {
    this.subscribers.add(fn);
    return () => this.subscribers.delete(fn);
  }

  reportError(error: unknown): void {
    if (error instanceof ApiError && error.status === 401)
      return this.deps.onAuthLost();
    this.set({
      error: error instanceof Error ? error.message : String(error),
    });
  }

  clearError(): void {
    this.set({ error: null });
  }

  // ---- the socket ----

  isSelected(communityId: unknown): boolean {
    return (
      this.view.selectedId !== null && communityId === this.view.selectedId
    );
  }

  /** "view <community> <text channel>", "-" for each part that is absent. */
  viewFrame(): string {
    const { selectedId, textChannelId } = this.view;
    const loaded = selectedId !== null && this.loadedCommunity === selectedId;
    return `view ${selectedId ?? "-"} ${(loaded && textChannelId) || "-"}`;
  }

  sendView(): void {
    const frame = this.viewFrame();
    if (frame === this.lastView) return;
    if (this.socket.send(frame)) this.lastView = frame;
  }

  /**
   * Tells the service which community is in view before its detail is loaded, so no event
   * between the two is missed. A service that never answers is waited for only once.
   */
  announceView(): Promise<void> {
    if (!this.socket.isOpen) return Promise.resolve();
    if (this.viewAck === false) {
      this.sendView();
      return Promise.resolve();
    }
    return new Promise((resolve) => {
      const pending: PendingView = {
        community: this.view.selectedId,
        resolve: () => {
          clearTimeout(timer);
          resolve();
        },
      };
      const timer = setTimeout(() => {
        if (this.pendingView === pending) this.pendingView = null;
        if (this.viewAck === null) this.viewAck = false;
        resolve();
      }, VIEW_ACK_WAIT_MS);
      this.pendingView = pending;
      this.lastView = null;
      this.sendView();
    });
  }

  private sendIdle(): void {
    if (this.idleSince === null) {
      this.socket.send("active");
      return;
    }
    const seconds = Math.max(
      0,
      Math.round((Date.now() - this.idleSince) / 1000),
    );
    this.socket.send(`idle ${seconds}`);
  }

  private opened(attempt: number): void {
    this.lastView = null;
    if (attempt > 0 && this.view.selectedId !== null)
      void this.announceView().then(() => this.reloadDetail());
    else this.sendView();
    this.notify({ type: attempt > 0 ? "reconnected" : "connected", data: {} });
    this.set({ connected: true });
    if (this.idleSince !== null) this.sendIdle();
  }

  private frame(text: string): void {
    try {
      for (const event of eventsOfFrame(text)) {
        noteServerEvent(event.type);
        applyCoreEvent(this, event);
        this.notify(event);
      }
    } catch {
      // A malformed frame, or one whose handling failed, is dropped from there on.
    }
  }

  private notify(event: SocketEvent): void {
    this.deliverNews(() => this.tell(event));
  }

  private tell(event: SocketEvent): void {
    // One feature's fault must not cost the others the event, nor the rest of the frame.
    for (const fn of [...this.subscribers]) {
      try {
        fn(event);
      } catch (error) {
        logEvent("events.subscriber_error", { type: event.type, error });
      }
    }
  }

  // ---- derived state ----

  private syncCommunityCounters(): void {
    const { communities, selectedId, unread, mentions } = this.view;
    // Until the detail lands, its counters are not known; the list entry keeps the service's.
    if (
      !communities ||
      selectedId === null ||
      this.loadedCommunity !== selectedId
    )
      return;
    const u = sum(unread);
    const m = sum(mentions);
    const at = communities.findIndex((c) => c.id === selectedId);
    if (at < 0) return;
    const entry = communities[at];
    if (entry.unread === u && entry.mentions === m) return;
    const next = [...communities];
    next[at] = { ...entry, unread: u, mentions: m };
    this.view = { ...this.view, communities: next };
  }

  private syncSweep(): void {
    const needed = hasConnecting(this.view.detail);
    if (needed && this.sweep === null) {
      this.sweep = setInterval(() => {
        const detail = this.view.detail;
        if (!detail) return;
        const swept = dropStaleConnecting(detail, Date.now());
        if (swept !== detail) this.set({ detail: swept });
      }, CONNECTING_SWEEP_MS);
    } else if (!needed && this.sweep !== null) {
      clearInterval(this.sweep);
      this.sweep = null;
    }
  }
}
