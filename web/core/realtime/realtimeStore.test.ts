import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { json } from "../api/fakeFetch";
import { subscribeJournal } from "../journal/journal";
import { crowd, realtimeHarness, settle } from "./storeHarness";
import { channel, community, detail, member, message } from "./testRecords";

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const view = (c: string) => ({ type: "view", data: { community_id: c } });

/** Starts with the socket open and the first view answered. */
async function startOpen(h: ReturnType<typeof realtimeHarness>) {
  h.store.start();
  h.socket().open();
  await settle();
  h.socket().push(view(h.store.view.selectedId!));
  await settle();
}
const textChannels = [
  channel("t1", { kind: "text", position: 2 }),
  channel("t2", { kind: "text", position: 1, my_access: "view" }),
  channel("v1", { position: 0 }),
];

describe("start, selection and the view announcement", () => {
  it("keeps a stored selection still in the list, else takes the first", async () => {
    for (const [stored, chosen] of [
      ["c2", "c2"],
      ["gone", "c1"],
      [null, "c1"],
    ]) {
      const h = realtimeHarness({
        details: { c1: detail(), c2: detail({ community: community("c2") }) },
        storedSelection: stored,
      });
      h.store.start();
      await settle();
      expect(h.store.view.selectedId).toBe(chosen);
      expect(h.store.view.detail?.community.id).toBe(chosen);
      expect(h.storage.data.get("ramb-lora:last-community")).toBe(chosen);
      h.store.stop();
    }
  });

  it.each([
    ["a community made just now is in the list before it opens", true],
    ["a failed refresh still opens the community, with the error shown", false],
  ])("%s", async (_, listAnswers) => {
    const list = [community("c1")];
    let calls = 0;
    const h = realtimeHarness({
      details: { c1: detail(), c2: detail({ community: community("c2") }) },
      routes: {
        "GET /api/communities": () =>
          listAnswers || calls++ === 0
            ? [...list]
            : json({ detail: "Сбой" }, 500),
      },
    });
    h.store.start();
    await settle();
    list.push(community("c2"));
    await h.store.refreshAndSelect("c2");
    await settle();
    expect(h.store.view.selectedId).toBe("c2");
    expect(h.store.view.communities?.map((c) => c.id)).toEqual(
      listAnswers ? ["c1", "c2"] : ["c1"],
    );
    expect(h.store.view.error !== null).toBe(!listAnswers);
    h.store.stop();
  });

  it("waits for the view answer once; a service that never answers costs 1500 ms only the first time", async () => {
    const h = realtimeHarness({
      details: { c1: detail(), c2: detail({ community: community("c2") }) },
    });
    h.store.start();
    h.socket().open();
    await settle();
    // Nothing is selected before the list arrives.
    expect(h.socket().sent).toEqual(["view - -", "view c1 -"]);
    await settle(1499);
    expect(h.requests("/api/communities/c1")).toHaveLength(0);
    await settle(1);
    expect(h.requests("/api/communities/c1")).toHaveLength(1);
    expect(h.store.viewAck).toBe(false);

    h.store.select("c2");
    await settle();
    expect(h.requests("/api/communities/c2")).toHaveLength(1);
    expect(h.socket().sent.at(-1)).toBe("view c2 -");
  });

  it("an answer naming the community ends the wait at once", async () => {
    const h = realtimeHarness({
      details: {
        c1: detail({ channels: textChannels }),
        c2: detail({ community: community("c2") }),
      },
    });
    h.store.start();
    h.socket().open();
    await settle();
    h.socket().push(view("c2"));
    await settle(10);
    expect(h.requests("/api/communities/c1")).toHaveLength(0);
    h.socket().push(view("c1"));
    await settle();
    expect(h.requests("/api/communities/c1")).toHaveLength(1);
    // Once loaded, the frame names the first readable text channel.
    expect(h.socket().sent.at(-1)).toBe("view c1 t1");
    expect(h.store.viewAck).toBe(true);
  });

  it("after a reconnect announces the view again, reloads the detail and tells subscribers", async () => {
    const h = realtimeHarness();
    const seen: string[] = [];
    h.store.subscribe((e) => seen.push(e.type));
    await startOpen(h);
    h.socket().serverClose(1006);
    expect(h.store.view.connected).toBe(false);
    await settle(1000);
    h.socket().open();
    expect(h.store.view.connected).toBe(true);
    expect(h.socket().sent).toEqual(["view c1 -"]);
    h.socket().push(view("c1"));
    await settle();
    expect(h.requests("/api/communities/c1")).toHaveLength(2);
    expect(seen).toEqual(["connected", "view", "reconnected", "view"]);
  });

  it("a throwing subscriber is journaled with the event's type; the others get every event of the frame", async () => {
    const h = realtimeHarness();
    const seen: string[] = [];
    h.store.subscribe((e) => {
      if (e.type === "typing") throw new Error("typing view broke");
    });
    h.store.subscribe((e) => seen.push(e.type));
    await startOpen(h);
    const journal = vi.fn();
    const stop = subscribeJournal(journal);
    h.socket().push({
      type: "batch",
      data: {
        events: [
          { type: "typing", data: { channel_id: "t1", user_id: "u2" } },
          { type: "typing", data: { channel_id: "t1", user_id: "u3" } },
          { type: "presence", data: { user_id: "u2", status: "online" } },
        ],
      },
    });
    stop();
    expect(seen.slice(-3)).toEqual(["typing", "typing", "presence"]);
    const faults = journal.mock.calls
      .map(([event]) => event)
      .filter((event) => event.kind === "events.subscriber_error");
    expect(faults).toHaveLength(2);
    expect(faults[0].data).toMatchObject({
      type: "typing",
      error: { message: "typing view broke" },
    });
  });

  it("sends idle and active only on a change, and the idle frame on every open", async () => {
    vi.setSystemTime(100_000);
    const h = realtimeHarness();
    await startOpen(h);
    const before = h.socket().sent.length;
    h.store.reportIdle(null);
    h.store.reportIdle(40_000);
    h.store.reportIdle(50_000);
    expect(h.socket().sent.slice(before)).toEqual(["idle 60"]);
    h.socket().serverClose(1006);
    await settle(1000);
    h.socket().open();
    expect(h.socket().sent).toEqual(["view c1 -", "idle 61"]);
    h.store.reportIdle(null);
    expect(h.socket().sent.at(-1)).toBe("active");
  });

  it("a 404 detail clears the selection and reloads the list; a 401 signs out", async () => {
    const h = realtimeHarness({ details: {}, communities: [community("c1")] });
    h.store.start();
    await settle();
    expect(h.store.view.selectedId).toBeNull();
    expect(h.requests("/api/communities")).toHaveLength(2);

    const g = realtimeHarness({
      routes: { "GET /api/communities/c1": json({ detail: "x" }, 401) },
    });
    g.store.start();
    await settle();
    expect(g.onAuthLost).toHaveBeenCalledOnce();
    g.store.reportError(new Error("Сломалось"));
    expect(g.store.view.error).toBe("Сломалось");
  });
});

describe("the channel a community opened last time", () => {
  const remembered = (channel: string) => ({
    "pelk:opening-channels": JSON.stringify([["c1", channel]]),
  });

  /** An answer given only once `release` is called. */
  function held(value: unknown) {
    let release = () => {};
    const gate = new Promise<void>((resolve) => (release = resolve));
    return {
      reply: async () => {
        await gate;
        return value;
      },
      release,
    };
  }

  /** A store whose detail answers only when told to, with t1 the channel it opens. */
  function startHeld(stored: Record<string, string>, messages: unknown = []) {
    const heldDetail = held(detail({ channels: textChannels }));
    const answerDetail = heldDetail.release;
    const h = realtimeHarness({
      stored,
      routes: {
        "GET /api/communities/c1": heldDetail.reply,
        "GET /api/channels/t1/messages": messages,
        "GET /api/channels/t9/messages": [message("old", { channel_id: "t9" })],
      },
    });
    h.store.start();
    return { h, answerDetail };
  }
  const asked = (h: ReturnType<typeof realtimeHarness>) =>
    h.sent.map((r) => new URL(r.url).pathname);

  it.each<[string, Record<string, string>, string[], string[]]>([
    [
      "the remembered channel's newest page is asked for beside the detail and used when the detail opens it",
      remembered("t1"),
      ["/api/channels/t1/messages"],
      ["/api/channels/t1/messages"],
    ],
    [
      "a page asked for beside the detail is dropped when the detail opens another channel",
      remembered("t9"),
      ["/api/channels/t9/messages"],
      ["/api/channels/t9/messages", "/api/channels/t1/messages"],
    ],
    [
      "with nothing remembered the messages are asked for once the detail is in",
      {},
      [],
      ["/api/channels/t1/messages"],
    ],
  ])("%s", async (_, stored, beside, all) => {
    const { h, answerDetail } = startHeld(stored, [message("m1")]);
    await settle();
    expect(asked(h).filter((p) => p.includes("/messages"))).toEqual(beside);
    // Nothing shows from it while no channel is open.
    expect(h.store.view.textChannelId).toBeNull();
    answerDetail();
    await settle();
    expect(asked(h).filter((p) => p.includes("/messages"))).toEqual(all);
    expect(h.store.view.textChannelId).toBe("t1");
    expect(Object.keys(h.store.view.messages)).toEqual(["t1"]);
    expect(h.store.view.messages.t1.items.map((m) => m.id)).toEqual(["m1"]);
    expect(h.store.view.error).toBeNull();
    // What the detail opened is what a fresh opening asks for next time.
    expect(h.storage.data.get("pelk:opening-channels")).toBe(
      JSON.stringify([["c1", "t1"]]),
    );
    h.store.stop();
  });

  it("a page refused beside the detail says nothing; the open channel asks again and shows that failure", async () => {
    const refused = json({ detail: "Нет доступа к каналу" }, 403);
    const { h, answerDetail } = startHeld(remembered("t1"), refused);
    await settle();
    expect(h.store.view.error).toBeNull();
    expect(h.store.view.messages).toEqual({});
    answerDetail();
    await settle();
    expect(h.requests("/api/channels/t1/messages")).toHaveLength(2);
    expect(h.store.view.error).toBe("Нет доступа к каналу");
    h.store.stop();
  });

  it("a page still on its way when the detail opens its channel is the one shown, asked for once", async () => {
    const page = held([message("m1")]);
    const { h, answerDetail } = startHeld(remembered("t1"), page.reply);
    await settle();
    answerDetail();
    await settle();
    expect(h.store.view.messages.t1.loading).toBe(true);
    page.release();
    await settle();
    expect(h.requests("/api/channels/t1/messages")).toHaveLength(1);
    expect(h.store.view.messages.t1.items.map((m) => m.id)).toEqual(["m1"]);
    h.store.stop();
  });
  it("news for the remembered channel before the detail lets its page go; the open channel asks afresh", async () => {
    const page = held([message("m1"), message("m2")]);
    const { h, answerDetail } = startHeld(remembered("t1"), page.reply);
    await settle();
    h.socket().open();
    h.socket().push({
      type: "unread",
      data: { community_id: "c1", channel_id: "t1", messages: 1 },
    });
    page.release();
    await settle();
    expect(h.store.view.messages).toEqual({});
    answerDetail();
    await settle();
    expect(h.requests("/api/channels/t1/messages")).toHaveLength(2);
    expect(h.store.view.messages.t1.items.map((m) => m.id)).toEqual([
      "m1",
      "m2",
    ]);
    h.store.stop();
  });
});

describe("held events while a detail loads", () => {
  function slowDetail(d = detail({ channels: [channel("v1")] })) {
    let release!: () => void;
    const gate = new Promise<void>((resolve) => (release = resolve));
    const h = realtimeHarness({
      details: { c1: d },
      routes: {
        "GET /api/communities/c1": async () => {
          await gate;
          return d;
        },
      },
    });
    return { h, release };
  }

  it("keeps the first 200 voice events and applies them when the detail lands", async () => {
    const { h, release } = slowDetail();
    h.store.start();
    await settle();
    for (let i = 0; i < 250; i++)
      h.socket().push({
        type: "voice.joined",
        data: {
          community_id: "c1",
          channel_id: "v1",
          user_id: `p${i}`,
          name: `P${i}`,
        },
      });
    expect(h.store.heldVoice).toHaveLength(200);
    release();
    await settle();
    const voice = h.store.view.detail!.channels[0].voice;
    expect(voice).toHaveLength(200);
    expect(voice.at(-1)?.user_id).toBe("p199");
  });

  it("a member who leaves while pages come in is not added by a later page", async () => {
    const everyone = crowd(1200);
    const h = realtimeHarness({
      details: { c1: detail({ member_count: 1200 }) },
      members: { c1: everyone },
    });
    h.store.start();
    await settle();
    expect(h.store.view.detail!.members).toHaveLength(500);
    const leaver = everyone[900].user.id;
    const joiner = member("zz-new");
    h.socket().push({
      type: "member.left",
      data: { community_id: "c1", user_id: leaver },
    });
    h.socket().push({
      type: "presence",
      data: {
        community_id: "c1",
        user_id: everyone[700].user.id,
        online: true,
        presence: "dnd",
      },
    });
    h.socket().push({
      type: "member.joined",
      data: { ...joiner, community_id: "c1" },
    });
    await settle(200);
    const members = h.store.view.detail!.members!;
    expect(members.some((m) => m.user.id === leaver)).toBe(false);
    expect(
      members.find((m) => m.user.id === everyone[700].user.id)?.presence,
    ).toBe("dnd");
    expect(members.filter((m) => m.user.id === "zz-new")).toHaveLength(1);
    expect(h.store.view.detail!.members_complete).toBe(true);
    expect(h.store.view.detail!.member_count).toBe(1200);
  });
});

describe("member paging", () => {
  it("pages by 500 with the cursor and 50 ms gaps, then serves a return from the cache", async () => {
    const h = realtimeHarness({
      details: {
        c1: detail({ members_version: "v7" }),
        c2: detail({ community: community("c2") }),
      },
      members: { c1: crowd(1100) },
    });
    h.store.start();
    await settle();
    const pages = () => h.requests("/api/communities/c1/members");
    expect(pages()).toHaveLength(1);
    expect(h.store.view.detail!.members_complete).toBe(false);
    await settle(49);
    expect(pages()).toHaveLength(1);
    await settle(1);
    expect(pages()).toHaveLength(2);
    await settle(50);
    const queries = pages().map((r) => new URL(r.url).searchParams);
    expect(queries.map((q) => q.get("after"))).toEqual([
      null,
      "u00499",
      "u00999",
    ]);
    expect(
      queries.every(
        (q) => q.get("limit") === "500" && q.get("version") === "v7",
      ),
    ).toBe(true);
    expect(h.store.view.detail!.members).toHaveLength(1100);
    expect(h.store.view.detail!.members_complete).toBe(true);

    h.store.select("c2");
    await settle(200);
    h.store.select("c1");
    await settle();
    expect(pages()).toHaveLength(3);
    expect(h.store.view.detail!.members).toHaveLength(1100);
    expect(h.store.view.detail!.members_complete).toBe(true);
  });

  it("a version that changes after the first page is not cached", async () => {
    let calls = 0;
    const h = realtimeHarness({
      details: { c1: detail(), c2: detail({ community: community("c2") }) },
      routes: {
        "GET /api/communities/c1/members": (_: unknown, url: URL) => {
          calls += 1;
          const after = url.searchParams.get("after");
          const all = crowd(700);
          const from = after ? all.filter((m) => m.user.id > after) : all;
          return {
            members: from.slice(0, 500),
            version: calls === 1 ? "v1" : "v2",
          };
        },
      },
    });
    h.store.start();
    await settle(100);
    expect(h.store.view.detail!.members).toHaveLength(700);
    h.store.select("c2");
    await settle();
    h.store.select("c1");
    await settle(100);
    expect(calls).toBe(4);
  });

  it("a newer load stops the older paging", async () => {
    const h = realtimeHarness({ members: { c1: crowd(1200) } });
    h.store.start();
    await settle();
    h.store.reloadDetail();
    await settle(500);
    // One page of the first load, three of the second.
    expect(h.requests("/api/communities/c1/members")).toHaveLength(4);
    expect(h.store.view.detail!.members).toHaveLength(1200);
  });
});

describe("messages and read marks", () => {
  const ids = (n: number, from = 0) =>
    Array.from({ length: n }, (_, i) =>
      message(`m${String(from + i).padStart(3, "0")}`),
    );

  async function openChat(pages: Record<string, unknown>) {
    const h = realtimeHarness({
      details: { c1: detail({ channels: textChannels, unread: { t1: 3 } }) },
      routes: {
        "GET /api/channels/t1/messages": (_: unknown, url: URL) =>
          pages[url.searchParams.get("before") ?? "newest"] ?? [],
      },
    });
    h.store.start();
    await settle();
    return h;
  }

  it("loads the newest page, then older pages in front", async () => {
    const h = await openChat({ newest: ids(50, 50), m050: ids(50, 0) });
    expect(h.store.view.messages.t1.items).toHaveLength(50);
    expect(h.store.view.messages.t1.hasMore).toBe(true);
    h.store.loadOlder();
    await settle();
    const entry = h.store.view.messages.t1;
    expect(entry.items[0].id).toBe("m000");
    expect(entry.items).toHaveLength(100);
    expect(entry.hasMore).toBe(true);
  });

  it("marks read only on screen, once per newer message, comparing by position", async () => {
    const h = await openChat({ newest: [message("z-old"), message("a-new")] });
    expect(h.requests("/api/channels/t1/read", "POST")).toHaveLength(0);
    expect(h.store.view.unread).toEqual({ t1: 3 });
    h.store.setChatVisible(true);
    await settle();
    const marks = () =>
      h
        .requests("/api/channels/t1/read", "POST")
        .map((r) => JSON.parse(String(r.body)).message_id);
    // "a-new" sorts before "z-old" as text, yet it is the newer one: it stands last.
    expect(marks()).toEqual(["a-new"]);
    expect(h.store.view.unread).toEqual({});
    h.store.setChatVisible(false);
    h.store.setChatVisible(true);
    h.store.setPageVisible(false);
    h.store.setPageVisible(true);
    await settle();
    expect(marks()).toEqual(["a-new"]);
    h.socket().push({ type: "message.created", data: message("0-newest") });
    await settle();
    expect(marks()).toEqual(["a-new", "0-newest"]);
    expect(h.store.view.unread).toEqual({});
  });

  it("a failed read mark is sent again with the next one", async () => {
    let fail = true;
    const h = realtimeHarness({
      details: { c1: detail({ channels: textChannels }) },
      messages: { t1: [message("m1")] },
      routes: {
        "POST /api/channels/t1/read": () =>
          fail
            ? json({ detail: "нет" }, 500)
            : new Response(null, { status: 204 }),
      },
    });
    h.store.start();
    await settle();
    h.store.setChatVisible(true);
    await settle();
    expect(h.store.readSent.has("t1")).toBe(false);
    fail = false;
    h.store.setChatVisible(false);
    h.store.setChatVisible(true);
    await settle();
    expect(h.store.readSent.get("t1")).toBe("m1");
    expect(h.requests("/api/channels/t1/read", "POST")).toHaveLength(2);
  });

  it("an unread event for the open channel merges the newest page and keeps older pages", async () => {
    // The older page is the channel's first: what is loaded stays within a hidden chat's bound.
    const pages: Record<string, unknown> = {
      newest: ids(50, 50),
      m050: ids(20, 30),
    };
    const h = await openChat(pages);
    h.store.loadOlder();
    await settle();
    pages.newest = ids(50, 52);
    h.socket().push({
      type: "unread",
      data: { community_id: "c1", channel_id: "t1", messages: 2 },
    });
    await settle();
    const entry = h.store.view.messages.t1;
    expect(entry.items.map((m) => m.id)).toEqual(ids(72, 30).map((m) => m.id));
    expect(entry.hasMore).toBe(false);
    // Hidden chat: the counter still rises.
    expect(h.store.view.unread.t1).toBe(5);
    expect(h.store.view.communities![0].unread).toBe(5);
  });

  it("a page that does not join on to what is loaded starts over", async () => {
    const pages: Record<string, unknown> = { newest: ids(50, 0) };
    const h = await openChat(pages);
    pages.newest = ids(50, 200);
    h.socket().push({
      type: "unread",
      data: { community_id: "c1", channel_id: "t1" },
    });
    await settle();
    expect(h.store.view.messages.t1.items[0].id).toBe("m200");
    expect(h.store.view.messages.t1.hasMore).toBe(true);
  });

  describe("the bound on a channel's loaded messages", () => {
    const news = (
      h: ReturnType<typeof realtimeHarness>,
      from: number,
      n: number,
    ) => {
      for (const m of ids(n, from))
        h.socket().push({ type: "message.created", data: m });
    };
    const loaded = (h: ReturnType<typeof realtimeHarness>) =>
      h.store.view.messages.t1.items.map((m) => m.id);

    // The open channel's chat on screen: the reader may scroll up through it.
    const onScreen = async (pages: Record<string, unknown>) => {
      const h = await openChat(pages);
      h.store.setChatVisible(true);
      return h;
    };

    it("keeps the newest 300 once news passes 350, and pages the dropped ones back in", async () => {
      const h = await onScreen({ newest: ids(50, 0) });
      news(h, 50, 300);
      expect(loaded(h)).toEqual(ids(350).map((m) => m.id));
      news(h, 350, 1);
      expect(loaded(h)).toEqual(ids(300, 51).map((m) => m.id));
      expect(h.store.view.messages.t1.hasMore).toBe(true);
      // Another thousand messages still leave at most a page over the bound loaded.
      news(h, 351, 649);
      expect(loaded(h).length).toBeLessThanOrEqual(350);
      expect(loaded(h).at(-1)).toBe("m999");

      const h2 = await onScreen({ newest: ids(50, 0), m051: ids(50, 1) });
      news(h2, 50, 301);
      h2.store.loadOlder();
      await settle();
      expect(loaded(h2)).toEqual(ids(350, 1).map((m) => m.id));
      expect(h2.requests("/api/channels/t1/messages")).toHaveLength(2);
    });

    it("keeps every message while the reader is scrolled up, and lets go once they are back", async () => {
      const h = await onScreen({ newest: ids(50, 0) });
      h.store.setReadingBack(true);
      news(h, 50, 400);
      expect(loaded(h)).toEqual(ids(450).map((m) => m.id));
      h.store.setReadingBack(false);
      news(h, 450, 1);
      expect(loaded(h)).toEqual(ids(300, 151).map((m) => m.id));
    });

    it("a channel not open keeps its newest page even while the open one's reader is scrolled up", async () => {
      const h = await onScreen({ newest: ids(50, 0) });
      h.store.openTextChannel("t2");
      await settle();
      h.store.setReadingBack(true);
      news(h, 50, 51);
      expect(loaded(h)).toEqual(ids(50, 51).map((m) => m.id));
      expect(h.store.view.messages.t1.hasMore).toBe(true);
    });

    // 50 loaded, then 51 more: past a page over the newest page.
    it.each([
      ["behind a voice room", 50, { chat: false, page: true, back: false }],
      ["in a hidden window", 50, { chat: true, page: false, back: false }],
      [
        "in a hidden window, scrolled up",
        101,
        { chat: true, page: false, back: true },
      ],
      ["on screen", 101, { chat: true, page: true, back: false }],
    ])(
      "the open channel's chat %s keeps the newest %i of 101 loaded messages",
      async (_, kept, { chat, page, back }) => {
        const h = await openChat({ newest: ids(50, 0) });
        h.store.setChatVisible(chat);
        h.store.setPageVisible(page);
        h.store.setReadingBack(back);
        news(h, 50, 51);
        expect(loaded(h)).toEqual(ids(kept, 101 - kept).map((m) => m.id));
      },
    );

    it("a chat back on screen after its voice room shows the newest page and pages the dropped ones back in", async () => {
      const h = await openChat({ newest: ids(50, 0), m051: ids(50, 1) });
      news(h, 50, 51);
      h.store.setChatVisible(true);
      h.store.loadOlder();
      await settle();
      expect(loaded(h)).toEqual(ids(100, 1).map((m) => m.id));
    });
  });

  it("a send goes to the channel it was written in, even after a switch", async () => {
    const h = await openChat({ newest: [] });
    const sent = h.store.sendMessage("в первый", "t1");
    h.store.openTextChannel("t2");
    await sent;
    await h.store.sendMessage("в открытый");
    expect(h.requests("/api/channels/t1/messages", "POST")).toHaveLength(1);
    expect(h.requests("/api/channels/t2/messages", "POST")).toHaveLength(1);
  });

  it("a message for a channel never loaded only counts", async () => {
    const h = await openChat({ newest: [] });
    h.socket().push({
      type: "message.created",
      data: message("x", { channel_id: "t2" }),
    });
    expect(h.store.view.messages.t2).toBeUndefined();
    expect(h.store.view.unread.t2).toBe(1);
    h.store.openTextChannel("t2");
    await settle();
    expect(h.requests("/api/channels/t2/messages")).toHaveLength(1);
  });
});
