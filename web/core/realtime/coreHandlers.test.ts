import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { RealtimeStore } from "./realtimeStore";
import { realtimeHarness, settle } from "./storeHarness";
import {
  channel,
  community,
  detail,
  member,
  message,
  role,
} from "./testRecords";
import type { SocketEvent } from "./socketEvent";

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const c1 = () =>
  detail({
    channels: [
      channel("t1", { kind: "text", position: 3 }),
      channel("v1", { position: 0, voice: [{ user_id: "a", name: "A" }] }),
      channel("v2", { position: 1 }),
      channel("cmd", { position: 2, command: true }),
    ],
    roles: [role("r1")],
    member_count: 3,
  });

async function loaded() {
  const h = realtimeHarness({
    details: { c1: c1() },
    communities: [community("c1"), community("c2", { unread: 1, mentions: 0 })],
    members: { c1: [member("me"), member("a"), member("b")] },
    messages: { t1: [message("m1")] },
  });
  const seen: SocketEvent[] = [];
  h.store.subscribe((e) => seen.push(e));
  h.store.start();
  h.socket().open();
  await settle();
  h.socket().push({ type: "view", data: { community_id: "c1" } });
  await settle();
  return { ...h, seen };
}

type Harness = Awaited<ReturnType<typeof loaded>>;
const voiceOf = (s: RealtimeStore, id: string) =>
  s.view.detail!.channels.find((c) => c.id === id)!.voice.map((o) => o.user_id);
const memberIds = (s: RealtimeStore) =>
  s.view.detail!.members!.map((m) => m.user.id);
const entry = (s: RealtimeStore, id: string) =>
  s.view.communities!.find((c) => c.id === id)!;
const detailLoads = (h: Harness) => h.requests("/api/communities/c1").length;

// One row an event type the service sends: the event, then what it must have changed.
const rows: [string, Record<string, unknown>, (h: Harness) => void][] = [
  ["view", { community_id: null }, (h) => expect(h.store.viewAck).toBe(true)],
  [
    "unread",
    { community_id: "c2", channel_id: "x", messages: 4 },
    (h) => expect(entry(h.store, "c2").unread).toBe(5),
  ],
  [
    "message.created",
    { ...message("m2", { mentions: ["me"] }) },
    (h) => {
      expect(h.store.view.messages.t1.items.map((m) => m.id)).toEqual([
        "m1",
        "m2",
      ]);
      expect(h.store.view.unread.t1).toBe(1);
      expect(h.store.view.mentions.t1).toBe(1);
      expect(entry(h.store, "c1")).toMatchObject({ unread: 1, mentions: 1 });
    },
  ],
  ["typing", { channel_id: "t1", user_id: "a", name: "A" }, () => {}],
  ["dm.typing", { chat_id: "d", user_id: "a", name: "A" }, () => {}],
  ["dm.message", { chat_id: "d", message: message("dm1") }, () => {}],
  ["dm.read", { chat_id: "d" }, () => {}],
  ["dm.changed", {}, () => {}],
  ["friends.changed", {}, () => {}],
  [
    "presence",
    {
      community_id: "c1",
      user_id: "a",
      online: true,
      presence: "away",
      presence_since: "2025-01-01T00:00:00Z",
      activity: null,
    },
    (h) =>
      expect(
        h.store.view.detail!.members!.find((m) => m.user.id === "a"),
      ).toMatchObject({
        online: true,
        presence: "away",
        presence_since: "2025-01-01T00:00:00Z",
      }),
  ],
  [
    "community.updated",
    {
      community_id: "c1",
      name: "Новое",
      afk_channel_id: "v2",
      afk_timeout_minutes: 5,
    },
    (h) => {
      expect(entry(h.store, "c1")).toMatchObject({
        name: "Новое",
        afk_channel_id: "v2",
        afk_timeout_minutes: 5,
      });
      expect(h.store.view.detail!.community.name).toBe("Новое");
    },
  ],
  [
    "community.deleted",
    { community_id: "c1" },
    (h) => {
      expect(h.store.view.selectedId).toBeNull();
      expect(h.requests("/api/communities")).toHaveLength(2);
    },
  ],
  [
    "channels.changed",
    { community_id: "c1" },
    (h) => expect(detailLoads(h)).toBe(2),
  ],
  [
    "channel.created",
    { ...channel("v0", { position: -1, voice: undefined }) },
    (h) => {
      expect(h.store.view.detail!.channels[0]).toMatchObject({
        id: "v0",
        voice: [],
      });
    },
  ],
  [
    "channel.updated",
    { ...channel("v1", { name: "Другой", position: 9, voice: [] }) },
    (h) => {
      const last = h.store.view.detail!.channels.at(-1)!;
      expect(last).toMatchObject({ id: "v1", name: "Другой" });
      expect(last.voice.map((o) => o.user_id)).toEqual(["a"]);
    },
  ],
  [
    "channel.deleted",
    { community_id: "c1", id: "v2" },
    (h) =>
      expect(h.store.view.detail!.channels.map((c) => c.id)).not.toContain(
        "v2",
      ),
  ],
  // The new roles show at once (see below); the reload then brings the service's detail.
  [
    "roles.updated",
    { community_id: "c1", roles: [role("r2")] },
    (h) => expect(detailLoads(h)).toBe(2),
  ],
  [
    "member.joined",
    { ...member("n"), community_id: "c1" },
    (h) => {
      expect(memberIds(h.store)).toEqual(["a", "b", "me", "n"]);
      expect(h.store.view.detail!.member_count).toBe(4);
    },
  ],
  [
    "member.updated",
    { ...member("a", { voice_muted: true }), community_id: "c1" },
    (h) => {
      expect(h.store.view.detail!.members![0]).toMatchObject({
        voice_muted: true,
      });
      expect(detailLoads(h)).toBe(1);
    },
  ],
  [
    "member.left",
    { community_id: "c1", user_id: "b" },
    (h) => {
      expect(memberIds(h.store)).toEqual(["a", "me"]);
      expect(h.store.view.detail!.member_count).toBe(2);
    },
  ],
  [
    "voice.joined",
    { community_id: "c1", channel_id: "v2", user_id: "a", name: "A" },
    (h) => {
      expect(voiceOf(h.store, "v1")).toEqual([]);
      expect(voiceOf(h.store, "v2")).toEqual(["a"]);
    },
  ],
  [
    "voice.left",
    { community_id: "c1", channel_id: "v1", user_id: "a" },
    (h) => expect(voiceOf(h.store, "v1")).toEqual([]),
  ],
  [
    "voice.connecting",
    { community_id: "c1", channel_id: "v2", user_id: "b", name: "B" },
    (h) => {
      expect(
        h.store.view.detail!.channels.find((c) => c.id === "v2")!.voice[0]
          .connecting,
      ).toBeTypeOf("number");
    },
  ],
  [
    "voice.move",
    {
      community_id: "c1",
      channel_id: "v2",
      channel_name: "Два",
      by: "Борис",
      by_id: "b",
      reason: "afk",
      from_channel_id: "v1",
      from_channel_name: "Общий",
    },
    (h) =>
      expect(h.onVoiceAction).toHaveBeenCalledWith({
        action: "move",
        communityId: "c1",
        channelId: "v2",
        channelName: "Два",
        by: "Борис",
        byId: "b",
        reason: "afk",
        fromChannelId: "v1",
        fromChannelName: "Общий",
      }),
  ],
  [
    "voice.disconnected",
    { community_id: "c1", channel_id: "v1", reason: "access" },
    (h) =>
      expect(h.onVoiceAction).toHaveBeenCalledWith(
        expect.objectContaining({
          action: "disconnect",
          reason: "access",
          channelId: "v1",
        }),
      ),
  ],
  [
    "party.invite",
    { community_id: "c1", channel_id: "p", channel_name: "пати", by: "А" },
    (h) =>
      expect(h.onVoiceAction).toHaveBeenCalledWith(
        expect.objectContaining({
          action: "partyInvite",
          channelName: "пати",
          by: "А",
        }),
      ),
  ],
  [
    "voice.relocate",
    { community_id: "c1", channel_id: "v1", reason: "lag" },
    (h) =>
      expect(h.onVoiceAction).toHaveBeenCalledWith(
        expect.objectContaining({ action: "relocate", reason: "lag" }),
      ),
  ],
  [
    "voice.lag",
    { community_id: "c1", channel_id: "v1", votes: 2, needed: 3 },
    (h) =>
      expect(h.onVoiceAction).toHaveBeenCalledWith({
        action: "lag",
        communityId: "c1",
        channelId: "v1",
        votes: 2,
        needed: 3,
      }),
  ],
  [
    "voice.queue",
    { channel_id: "v1", status: "waiting", ahead: 1, seconds: 0 },
    () => {},
  ],
  ["ready.check", { id: "rc" }, () => {}],
  ["call.updated", { call: {} }, () => {}],
  ["event.updated", { event: {} }, () => {}],
  [
    "event.answers",
    { event_id: "e", answers: [], held_for: null, held_until: null },
    () => {},
  ],
  ["event.remind", { event: {}, kind: "soon" }, () => {}],
  ["event.gather", { event: {} }, () => {}],
  ["event.seat", { event: {} }, () => {}],
  ["event.enrolled", { event: {} }, () => {}],
  ["event.moved", { event: {} }, () => {}],
  ["event.cancelled", { event: {} }, () => {}],
  ["poll.updated", { poll: {} }, () => {}],
];

const SUBSCRIBER_ONLY = new Set([
  "typing",
  "dm.typing",
  "dm.message",
  "dm.read",
  "dm.changed",
  "friends.changed",
  "voice.queue",
  "ready.check",
  "call.updated",
  "event.updated",
  "event.answers",
  "event.remind",
  "event.gather",
  "event.seat",
  "event.enrolled",
  "event.moved",
  "event.cancelled",
  "poll.updated",
]);

describe("the core handler, one row an event type", () => {
  it("covers the 41 types the service sends", () => {
    expect(new Set(rows.map(([t]) => t)).size + 1 /* batch */).toBe(41);
  });

  it.each(rows)("%s", async (type, data, check) => {
    const h = await loaded();
    const before = h.store.view;
    h.socket().push({ type, data });
    await settle();
    check(h);
    if (SUBSCRIBER_ONLY.has(type)) expect(h.store.view).toBe(before);
    expect(h.seen.at(-1)).toEqual({ type, data });
  });
});

describe("around the table", () => {
  it("shows updated roles before the reload lands", async () => {
    const h = await loaded();
    h.socket().push({
      type: "roles.updated",
      data: { community_id: "c1", roles: [role("r2")] },
    });
    expect(h.store.view.detail!.roles.map((r) => r.id)).toEqual(["r2"]);
  });

  it("delivers a batch one by one, skips a batch without a list, and drops the rest of a broken frame", async () => {
    const h = await loaded();
    const count = h.seen.length;
    h.socket().push({
      type: "batch",
      data: {
        events: [
          { type: "typing", data: {} },
          { type: "dm.read", data: {} },
        ],
      },
    });
    h.socket().push({ type: "batch", data: { events: "nope" } });
    h.socket().push("{not json");
    h.socket().push({
      type: "batch",
      data: {
        events: [
          { type: "dm.read", data: {} },
          7,
          { type: "typing", data: {} },
        ],
      },
    });
    expect(h.seen.slice(count).map((e) => e.type)).toEqual([
      "typing",
      "dm.read",
    ]);
  });

  it("ignores community events of another community; the user's own leave drops the selection", async () => {
    const h = await loaded();
    const before = h.store.view;
    h.socket().push({
      type: "member.left",
      data: { community_id: "c2", user_id: "a" },
    });
    h.socket().push({ type: "channels.changed", data: { community_id: "c2" } });
    expect(h.store.view).toBe(before);
    h.socket().push({
      type: "member.left",
      data: { community_id: "c1", user_id: "me" },
    });
    expect(h.store.view.selectedId).toBeNull();
  });

  it("my own message and one in the chat on screen raise nothing; elsewhere a mention counts on the list", async () => {
    const h = await loaded();
    h.socket().push({
      type: "message.created",
      data: message("mine", { author: { ...member("me").user } }),
    });
    h.store.setChatVisible(true);
    h.socket().push({ type: "message.created", data: message("seen") });
    h.socket().push({
      type: "message.created",
      data: message("far", {
        community_id: "c2",
        channel_id: "x",
        mention_everyone: true,
      }),
    });
    expect(h.store.view.unread).toEqual({});
    expect(entry(h.store, "c2")).toMatchObject({ unread: 2, mentions: 1 });
  });

  it("a connecting occupant without a join goes after 15 s; a join stays", async () => {
    const h = await loaded();
    const connecting = (user: string) => ({
      type: "voice.connecting",
      data: { community_id: "c1", channel_id: "v2", user_id: user, name: user },
    });
    h.socket().push(connecting("b"));
    h.socket().push(connecting("me"));
    h.socket().push({
      type: "voice.joined",
      data: { community_id: "c1", channel_id: "v2", user_id: "me", name: "me" },
    });
    // A late "connecting" does not undo the join.
    h.socket().push(connecting("me"));
    await settle(14_000);
    expect(voiceOf(h.store, "v2")).toEqual(["b", "me"]);
    await settle(1_000);
    expect(voiceOf(h.store, "v2")).toEqual(["me"]);
  });

  it("a command channel does not end presence in a normal one; a move while connecting does", async () => {
    const h = await loaded();
    h.socket().push({
      type: "voice.joined",
      data: { community_id: "c1", channel_id: "cmd", user_id: "a", name: "A" },
    });
    expect(voiceOf(h.store, "v1")).toEqual(["a"]);
    h.socket().push({
      type: "voice.connecting",
      data: {
        community_id: "c1",
        channel_id: "v2",
        user_id: "a",
        name: "A",
        moved: true,
      },
    });
    expect(voiceOf(h.store, "v1")).toEqual([]);
    expect(voiceOf(h.store, "cmd")).toEqual(["a"]);
  });
});

describe("types named like object properties", () => {
  it.each(["__proto__", "constructor", "toString", "hasOwnProperty"])(
    "%s finds no handler and changes nothing",
    async (type) => {
      const h = await loaded();
      const before = h.store.view;
      h.socket().push({ type, data: { community_id: "c1" } });
      await settle();
      expect(h.store.view).toBe(before);
      expect(h.seen.map((e) => e.type)).toContain(type);
    },
  );
});
