import { afterEach, describe, expect, it, vi } from "vitest";
import type { ApiClient } from "../core/api/apiClient";
import { message, user } from "../core/realtime/testRecords";
import type { SocketEvent } from "../core/realtime";
import type { DmChat, FriendEntry, FriendsList } from "../core/records/social";
import { attentionOf } from "./attention";
import { friendshipOf } from "./friendshipOf";
import { SocialStore } from "./socialStore";
import { SOCIAL_CONNECT_WAIT_MS } from "./socialTypes";

function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

const entry = (id: string, over: Partial<FriendEntry> = {}): FriendEntry => ({
  user: user(id),
  mutual_communities: [],
  presence: "offline",
  presence_since: null,
  activity: null,
  ...over,
});
const list = (over: Partial<FriendsList> = {}): FriendsList => ({
  friends: [],
  incoming: [],
  outgoing: [],
  ...over,
});
const chat = (id: string, over: Partial<DmChat> = {}): DmChat => ({
  id,
  user: user(`u-${id}`),
  last_message: null,
  last_message_at: "2025-01-15T09:00:00Z",
  unread: 0,
  request: null,
  user_created_at: "2025-01-01T00:00:00Z",
  mutual_communities: [],
  mutual_friends: 0,
  can_write: true,
  write_problem: null,
  presence: "offline",
  presence_since: null,
  activity: null,
  ...over,
});

function setup(
  over: { guest?: boolean; connected?: boolean; api?: Partial<ApiClient> } = {},
) {
  let emit: (event: SocketEvent) => void = () => {};
  const api = {
    blocks: vi.fn(() => Promise.resolve([])),
    friends: vi.fn(() => Promise.resolve(list())),
    dms: vi.fn(() => Promise.resolve([] as DmChat[])),
    readDm: vi.fn(() => Promise.resolve()),
    ...over.api,
  } as unknown as ApiClient & Record<string, ReturnType<typeof vi.fn>>;
  const onIncoming = vi.fn();
  const store = new SocialStore({
    api,
    userId: "me",
    guest: over.guest ?? false,
    connected: () => over.connected ?? true,
    subscribe: (fn) => {
      emit = fn;
      return () => {};
    },
    pageVisible: () => true,
    onIncoming,
  });
  store.start();
  return { store, api, onIncoming, emit: (e: SocketEvent) => emit(e) };
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

afterEach(() => vi.useRealTimers());

describe("loading", () => {
  it("a guest asks for nothing and needs no attention", () => {
    const { store, api } = setup({ guest: true });
    expect(api.blocks).not.toHaveBeenCalled();
    expect(api.friends).not.toHaveBeenCalled();
    expect(api.dms).not.toHaveBeenCalled();
    expect(attentionOf(store.view)).toBe(0);
    expect(store.view.friends).toBeNull();
  });

  it("waits for the socket at most 1500 ms; connecting first loads once", () => {
    vi.useFakeTimers();
    const late = setup({ connected: false });
    expect(late.api.blocks).toHaveBeenCalledTimes(1);
    expect(late.api.friends).not.toHaveBeenCalled();
    vi.advanceTimersByTime(SOCIAL_CONNECT_WAIT_MS);
    expect(late.api.friends).toHaveBeenCalledTimes(1);

    const early = setup({ connected: false });
    early.emit({ type: "connected", data: {} });
    vi.advanceTimersByTime(SOCIAL_CONNECT_WAIT_MS);
    expect(early.api.friends).toHaveBeenCalledTimes(1);
    expect(early.api.dms).toHaveBeenCalledTimes(1);
  });

  it("drops a friends answer older than one already applied", async () => {
    const first = deferred<FriendsList>();
    const second = deferred<FriendsList>();
    const friends = vi
      .fn()
      .mockReturnValueOnce(first.promise)
      .mockReturnValueOnce(second.promise);
    const { store } = setup({ connected: false, api: { friends } });
    void store.loadFriends();
    void store.loadFriends();
    second.resolve(list({ friends: [entry("new")] }));
    await settle();
    first.resolve(list({ friends: [entry("old")] }));
    await settle();
    expect(store.view.friends?.friends.map((f) => f.user.id)).toEqual(["new"]);
  });

  it("keeps presence news that arrived while a load was under way", async () => {
    const answer = deferred<FriendsList>();
    const { store, emit } = setup({
      connected: false,
      api: { friends: vi.fn(() => answer.promise) },
    });
    void store.loadFriends();
    emit({
      type: "presence",
      data: {
        user_id: "anna",
        presence: "dnd",
        online: true,
        presence_since: null,
      },
    });
    answer.resolve(list({ friends: [entry("anna"), entry("bob")] }));
    await settle();
    expect(store.view.friends?.friends.map((f) => f.presence)).toEqual([
      "dnd",
      "offline",
    ]);
  });
});

describe("direct messages", () => {
  async function withChats(chats: DmChat[], api: Partial<ApiClient> = {}) {
    const env = setup({
      api: { dms: vi.fn(() => Promise.resolve(chats)), ...api },
    });
    await settle();
    return env;
  }

  it("news for a chat never opened changes only the chat list", async () => {
    const { store, emit, onIncoming } = await withChats([chat("a"), chat("b")]);
    const news = message("m1", { author: user("u-b") });
    emit({ type: "dm.message", data: { chat_id: "b", message: news } });
    expect(store.view.messages).toEqual({});
    expect(store.view.chats?.map((c) => [c.id, c.unread])).toEqual([
      ["b", 1],
      ["a", 0],
    ]);
    expect(store.view.chats?.[0].last_message).toBe(news);
    expect(onIncoming).toHaveBeenCalledWith(
      expect.objectContaining({ id: "b" }),
      news,
    );
  });

  it("a chat not in the list makes the list reload", async () => {
    const { api, emit } = await withChats([]);
    emit({ type: "dm.message", data: { chat_id: "x", message: message("m") } });
    expect(api.dms).toHaveBeenCalledTimes(2);
  });

  it("the active chat on screen is read at once, without counting", async () => {
    const { store, api, emit, onIncoming } = await withChats([chat("a")]);
    store.setActive("a");
    emit({
      type: "dm.message",
      data: { chat_id: "a", message: message("m9", { author: user("u-a") }) },
    });
    expect(store.view.chats?.[0].unread).toBe(0);
    expect(api.readDm).toHaveBeenCalledWith("a", "m9");
    expect(onIncoming).not.toHaveBeenCalled();
  });

  it("a sent message coming back by the socket shows once", async () => {
    const mine = message("m1", { author: user("me") });
    const { store, emit } = await withChats([chat("a")], {
      dmMessages: vi.fn(() => Promise.resolve([])),
      sendDm: vi.fn(() => Promise.resolve(mine)),
    });
    await store.loadMessages("a");
    emit({ type: "dm.message", data: { chat_id: "a", message: mine } });
    await store.send("a", "m1");
    expect(store.view.messages.a.items.map((m) => m.id)).toEqual(["m1"]);
    expect(store.view.chats?.[0].unread).toBe(0);
  });

  it("pages: a full page offers more; a failed older page stops offering and keeps what was shown", async () => {
    const page = Array.from({ length: 50 }, (_, i) => message(`m${100 + i}`));
    const dmMessages = vi
      .fn()
      .mockResolvedValueOnce(page)
      .mockRejectedValueOnce(new Error("нет"));
    const { store } = await withChats([chat("a")], { dmMessages });
    await store.loadMessages("a");
    expect(store.view.messages.a).toMatchObject({
      hasMore: true,
      loading: false,
    });
    await store.loadMessages("a", true);
    expect(dmMessages).toHaveBeenLastCalledWith("a", "m100");
    expect(store.view.messages.a.items).toHaveLength(50);
    expect(store.view.messages.a.hasMore).toBe(false);
  });

  it("marking read needs unread messages and a known message", async () => {
    const { store, api } = await withChats([
      chat("a", { unread: 2, last_message: message("last") }),
      chat("b", { unread: 0, last_message: message("x") }),
    ]);
    store.markRead("b");
    store.markRead("a");
    expect(api.readDm).toHaveBeenCalledTimes(1);
    expect(api.readDm).toHaveBeenCalledWith("a", "last");
    expect(store.view.chats?.[0].unread).toBe(0);
  });
});

describe("attention and friendship", () => {
  it("a request chat counts at most 1, an ordinary chat all its unread", () => {
    expect(
      attentionOf({
        friends: list({ incoming: [entry("x")] }),
        chats: [
          chat("r", { request: "incoming", unread: 5 }),
          chat("o", { unread: 5 }),
        ],
      }),
    ).toBe(7);
  });

  it.each([
    ["friends", list({ friends: [entry("u")] }), null, "friends"],
    ["incoming", list({ incoming: [entry("u")] }), null, "incoming"],
    ["outgoing", list({ outgoing: [entry("u")] }), null, "outgoing"],
    ["none in a loaded list", list(), "friends", "none"],
    ["self by the hint", list(), "self", "self"],
    ["the hint while not loaded", null, "incoming", "incoming"],
    ["nothing known", null, null, "none"],
  ] as const)("%s", (_, friends, hint, expected) => {
    expect(friendshipOf("u", friends, hint)).toBe(expected);
  });
});
