import type { SocketEvent } from "../core/realtime";
import type { Message } from "../core/records/messages";
import type {
  ComplaintRequest,
  DmChat,
  FriendsList,
} from "../core/records/social";
import { replaceChat, withMessage, withNewest } from "./chatList";
import {
  chatsWithPresence,
  friendsWithPresence,
  presenceNewsOf,
} from "./presenceNews";
import {
  DM_PAGE_SIZE,
  SOCIAL_CONNECT_WAIT_MS,
  type ChatMessages,
  type PresenceNews,
  type SocialDeps,
  type SocialView,
} from "./socialTypes";

type ListName = "friends" | "chats";

const EMPTY: SocialView = {
  friends: null,
  chats: null,
  blocked: null,
  messages: {},
};

const swallow = () => {};

/**
 * Friends, blocks and direct chats of the signed-in user, kept current from the socket.
 * List loads carry tickets, so a slow answer never overwrites a newer one, and presence
 * news that came in while a load was under way is laid back over its answer.
 */
export class SocialStore {
  view: SocialView = EMPTY;
  private readonly listeners = new Set<() => void>();
  private activeChat: string | null = null;
  private presenceSeq = 0;
  private readonly presence = new Map<
    string,
    { seq: number; news: PresenceNews }
  >();
  private readonly issued = { friends: 0, chats: 0 };
  private readonly applied = { friends: 0, chats: 0 };
  private startTimer: ReturnType<typeof setTimeout> | undefined;
  private unsubscribe: (() => void) | null = null;
  private stopped = false;

  constructor(readonly deps: SocialDeps) {}

  listen = (fn: () => void) => {
    this.listeners.add(fn);
    return () => this.listeners.delete(fn);
  };

  getView = () => this.view;

  private set(change: Partial<SocialView>) {
    if (this.stopped) return;
    this.view = { ...this.view, ...change };
    for (const fn of [...this.listeners]) fn();
  }

  start(): void {
    // Guests have no friends, chats or blocks: nothing is asked for.
    if (this.deps.guest) return;
    this.stopped = false;
    this.unsubscribe = this.deps.subscribe((event) => this.handle(event));
    void this.loadBlocks();
    if (this.deps.connected()) this.loadLists();
    else
      this.startTimer = setTimeout(
        () => this.loadLists(),
        SOCIAL_CONNECT_WAIT_MS,
      );
  }

  stop(): void {
    this.stopped = true;
    clearTimeout(this.startTimer);
    this.unsubscribe?.();
    this.unsubscribe = null;
  }

  private loadLists() {
    clearTimeout(this.startTimer);
    this.startTimer = undefined;
    void this.loadFriends().catch(swallow);
    void this.loadChats().catch(swallow);
  }

  private async loadBlocks() {
    try {
      this.set({ blocked: await this.deps.api.blocks() });
    } catch {
      // The previous list stays.
    }
  }

  /** A list load whose answer is dropped when a later one was applied first. */
  private async guarded<T>(
    list: ListName,
    load: () => Promise<T>,
    apply: (
      value: T,
      news: (userId: string) => PresenceNews | undefined,
    ) => void,
  ): Promise<void> {
    const ticket = ++this.issued[list];
    const since = this.presenceSeq;
    const value = await load();
    if (ticket < this.applied[list]) return;
    this.applied[list] = ticket;
    apply(value, (userId) => {
      const held = this.presence.get(userId);
      return held && held.seq > since ? held.news : undefined;
    });
  }

  private applyFriends = (
    friends: FriendsList,
    news: (userId: string) => PresenceNews | undefined,
  ) => this.set({ friends: friendsWithPresence(friends, news) });

  loadFriends(): Promise<void> {
    return this.guarded(
      "friends",
      () => this.deps.api.friends(),
      this.applyFriends,
    );
  }

  loadChats(): Promise<void> {
    return this.guarded(
      "chats",
      () => this.deps.api.dms(),
      (chats, news) => this.set({ chats: chatsWithPresence(chats, news) }),
    );
  }

  friendsAction(call: () => Promise<FriendsList>): Promise<void> {
    return this.guarded("friends", call, this.applyFriends);
  }

  private putMessages(chatId: string, entry: ChatMessages | undefined) {
    if (!entry || entry === this.view.messages[chatId]) return;
    this.set({ messages: { ...this.view.messages, [chatId]: entry } });
  }

  async loadMessages(chatId: string, older = false): Promise<void> {
    const entry = this.view.messages[chatId];
    const oldest = entry?.items[0];
    if (older && !oldest) return;
    this.putMessages(chatId, {
      items: entry?.items ?? [],
      hasMore: entry?.hasMore ?? false,
      loading: true,
    });
    try {
      const page = await this.deps.api.dmMessages(
        chatId,
        older ? oldest!.id : undefined,
      );
      const items = this.view.messages[chatId]?.items ?? [];
      const known = new Set(page.map((m) => m.id));
      this.putMessages(chatId, {
        items: older
          ? [...page, ...items.filter((m) => !known.has(m.id))]
          : page,
        hasMore: page.length === DM_PAGE_SIZE,
        loading: false,
      });
    } catch {
      const now = this.view.messages[chatId];
      this.putMessages(chatId, {
        items: now?.items ?? [],
        hasMore: false,
        loading: false,
      });
    }
  }

  setActive(chatId: string | null): void {
    this.activeChat = chatId;
    if (chatId !== null) this.markRead(chatId);
  }

  markRead(chatId: string, messageId?: string): void {
    const chats = this.view.chats ?? [];
    const chat = chats.find((c) => c.id === chatId);
    const id = messageId ?? chat?.last_message?.id;
    if (!chat || chat.unread === 0 || !id) return;
    this.set({
      chats: chats.map((c) => (c.id === chatId ? { ...c, unread: 0 } : c)),
    });
    this.deps.api.readDm(chatId, id).catch(swallow);
  }

  async openChat(userId: string): Promise<DmChat> {
    const chat = await this.deps.api.openDm(userId);
    this.set({ chats: replaceChat(this.view.chats, chat) });
    return chat;
  }

  async send(chatId: string, body: string): Promise<Message> {
    const message = await this.deps.api.sendDm(chatId, body);
    this.putMessages(chatId, withMessage(this.view.messages[chatId], message));
    if (this.view.chats)
      this.set({ chats: withNewest(this.view.chats, chatId, message) });
    return message;
  }

  async block(userId: string): Promise<void> {
    this.set({ blocked: await this.deps.api.block(userId) });
    this.loadLists();
  }

  async unblock(userId: string): Promise<void> {
    this.set({ blocked: await this.deps.api.unblock(userId) });
    void this.loadChats().catch(swallow);
  }

  async acceptRequest(chatId: string): Promise<void> {
    const chat = await this.deps.api.acceptDm(chatId);
    this.set({
      chats: (this.view.chats ?? [chat]).map((c) =>
        c.id === chatId ? chat : c,
      ),
    });
  }

  async declineRequest(chatId: string): Promise<void> {
    await this.deps.api.declineDm(chatId);
    this.set({
      chats: this.view.chats?.filter((c) => c.id !== chatId) ?? null,
    });
  }

  async complain(
    userId: string,
    body: ComplaintRequest,
  ): Promise<{ blocked: boolean }> {
    const answer = await this.deps.api.complain(userId, body);
    if (answer.blocked) {
      void this.loadBlocks();
      this.loadLists();
    }
    return answer;
  }

  isFriend(userId: string): boolean {
    return !!this.view.friends?.friends.some((f) => f.user.id === userId);
  }

  handle({ type, data }: SocketEvent): void {
    switch (type) {
      case "connected":
        return this.loadLists();
      case "reconnected":
        void this.loadBlocks();
        return this.loadLists();
      case "friends.changed":
        return this.loadLists();
      case "dm.changed":
        return void this.loadChats().catch(swallow);
      case "presence":
        if (data.community_id === undefined || data.community_id === null)
          this.applyPresence(data);
        return;
      case "dm.read": {
        const chats = this.view.chats;
        if (chats && typeof data.chat_id === "string")
          this.set({
            chats: chats.map((c) =>
              c.id === data.chat_id ? { ...c, unread: 0 } : c,
            ),
          });
        return;
      }
      case "dm.message":
        if (typeof data.chat_id === "string" && data.message)
          this.applyMessage(data.chat_id, data.message as Message);
        return;
    }
  }

  private applyPresence(data: Record<string, unknown>) {
    if (typeof data.user_id !== "string") return;
    const userId = data.user_id;
    const news = presenceNewsOf(data);
    this.presence.set(userId, { seq: ++this.presenceSeq, news });
    const of = (id: string) => (id === userId ? news : undefined);
    const { friends, chats } = this.view;
    this.set({
      friends: friends && friendsWithPresence(friends, of),
      chats: chats && chatsWithPresence(chats, of),
    });
  }

  private applyMessage(chatId: string, message: Message) {
    this.putMessages(chatId, withMessage(this.view.messages[chatId], message));
    const chats = this.view.chats;
    const chat = chats?.find((c) => c.id === chatId);
    if (!chats || !chat) return void this.loadChats().catch(swallow);
    const mine = message.author.id === this.deps.userId;
    const watching = this.activeChat === chatId && this.deps.pageVisible();
    this.set({
      chats: withNewest(chats, chatId, message, (c) => ({
        unread: mine || watching ? c.unread : c.unread + 1,
      })),
    });
    if (mine) return;
    if (watching) this.deps.api.readDm(chatId, message.id).catch(swallow);
    else if (this.activeChat !== chatId && chat.request !== "incoming")
      this.deps.onIncoming(chat, message);
  }
}
