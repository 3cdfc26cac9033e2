import { expect } from "@playwright/test";
import { serviceUrls } from "./env";
import { seeded } from "./serviceControl";
import { serviceTest as test, type ServiceClient } from "./serviceTest";
import { fileComplaint } from "../../dev/service/complaints.mjs";
import { complaintView } from "../../dev/service/complaintViews.mjs";
import { linksIn } from "../../dev/service/linkVerdicts.mjs";
import { State } from "../../dev/service/state.mjs";

// The development service's profiles, complaints and link verdicts: what a card may offer,
// what a complaint keeps for the moderators, and which links a message flags.

const [base] = serviceUrls;

const complaint = (over: Record<string, unknown> = {}) => ({
  reason: "scam",
  comment: "",
  url: null,
  block: false,
  ...over,
});

/** Борис, who is not Алиса's friend, opens a chat with her. */
async function strangerChat(
  client: (who: typeof seeded.alice) => Promise<ServiceClient>,
) {
  const alice = await client(seeded.alice);
  const boris = await client(seeded.boris);
  const { body: chat } = await boris.call("POST", "/api/dms", {
    user_id: alice.id,
  });
  return { alice, boris, chat };
}

test.describe("profiles", () => {
  test("by id and by handle, with what the viewer may do and the shared community's name", async ({
    client,
  }) => {
    const alice = await client(seeded.alice);
    const vera = await client(seeded.vera);
    const { body: me } = await vera.call("GET", "/api/auth/me");
    const byId = await alice.call("GET", `/api/users/${vera.id}/profile`);
    expect(byId.body).toMatchObject({
      user: { id: vera.id, handle: me.handle },
      friendship: "none",
      blocked: false,
      can_dm: true,
      dm_problem: null,
      can_friend: true,
      mutual_communities: ["Клуб pelk"],
    });
    const byHandle = await alice.call(
      "GET",
      `/api/profiles/${encodeURIComponent(`@${me.handle.toUpperCase()}`)}`,
    );
    expect(byHandle.body.user.id).toBe(vera.id);
    expect(
      (await alice.call("GET", `/api/users/${alice.id}/profile`)).body,
    ).toMatchObject({ friendship: "self", can_dm: false, can_friend: false });
  });

  test("an unknown handle is 404 with the text the add-friend dialog shows", async ({
    client,
  }) => {
    const alice = await client(seeded.alice);
    const missing = await alice.call("GET", "/api/profiles/nobody.here");
    expect(missing).toEqual({
      status: 404,
      body: { detail: "Такого ника нет" },
    });
  });

  test("a request and a block change the card on both sides", async ({
    client,
  }) => {
    const alice = await client(seeded.alice);
    const vera = await client(seeded.vera);
    await vera.call("POST", "/api/friends", { user_id: alice.id });
    const card = async (who: ServiceClient, of: ServiceClient) =>
      (await who.call("GET", `/api/users/${of.id}/profile`)).body;
    expect(await card(alice, vera)).toMatchObject({
      friendship: "incoming",
      can_friend: false,
    });
    expect((await card(vera, alice)).friendship).toBe("outgoing");

    await alice.call("PUT", `/api/blocks/${vera.id}`);
    expect(await card(alice, vera)).toMatchObject({
      friendship: "none",
      blocked: true,
      can_dm: false,
      dm_problem: "Вы заблокировали этого человека",
      can_friend: false,
    });
    expect(await card(vera, alice)).toMatchObject({
      blocked: false,
      can_dm: false,
      dm_problem: "Этот человек ограничил вам сообщения",
      can_friend: false,
    });
  });
});

test.describe("complaints", () => {
  test("refuses each bad field with one text naming it", async ({ client }) => {
    const alice = await client(seeded.alice);
    const vera = await client(seeded.vera);
    const path = `/api/users/${vera.id}/complaints`;
    const cases: [Record<string, unknown>, string][] = [
      [{ reason: "fraud" }, "Что случилось: одно из: scam, spam, abuse, other"],
      [{ comment: "я".repeat(1001) }, "Подробности: не длиннее 1000 символов"],
      [{ url: "" }, "Ссылка: не может быть пустым"],
      [{ block: "yes" }, "Заодно заблокировать: ожидается да или нет"],
      [{ block: undefined }, "Заодно заблокировать: обязательное поле"],
    ];
    for (const [over, detail] of cases)
      expect(await alice.call("POST", path, complaint(over))).toEqual({
        status: 422,
        body: { detail },
      });
  });

  test("refuses a complaint about oneself, about nobody, and from a guest", async ({
    client,
    request,
  }) => {
    const alice = await client(seeded.alice);
    expect(
      (
        await alice.call(
          "POST",
          `/api/users/${alice.id}/complaints`,
          complaint(),
        )
      ).status,
    ).toBe(409);
    expect(
      (
        await alice.call(
          "POST",
          "/api/users/01946930-e680-7000-8000-000000000000/complaints",
          complaint(),
        )
      ).status,
    ).toBe(404);
    const guest = await request.post(`${base}/api/auth/guest`, {
      headers: { "X-Client-Version": "0.22.1" },
      data: { invite_code: seeded.invite, display_name: "Гость" },
    });
    const { token } = await guest.json();
    const fromGuest = await request.post(
      `${base}/api/users/${alice.id}/complaints`,
      {
        headers: {
          "X-Client-Version": "0.22.1",
          Authorization: `Bearer ${token}`,
        },
        data: complaint(),
      },
    );
    expect(fromGuest.status()).toBe(403);
  });

  test("with block, blocks the person, who then cannot write", async ({
    client,
  }) => {
    const { alice, boris, chat } = await strangerChat(client);
    const answer = await alice.call(
      "POST",
      `/api/users/${boris.id}/complaints`,
      complaint({ block: true, url: "https://steam-gifts.example/free" }),
    );
    expect(answer).toEqual({ status: 200, body: { blocked: true } });
    await boris.heard("dm.changed");
    const refused = await boris.call("POST", `/api/dms/${chat.id}/messages`, {
      body: "ещё",
    });
    expect(refused.status).toBe(403);
    const without = await alice.call(
      "POST",
      `/api/users/${boris.id}/complaints`,
      complaint({ reason: "spam" }),
    );
    expect(without.body).toEqual({ blocked: true });
  });

  test("keeps the conversation's last 50 messages, their link verdicts decided when staff read them", () => {
    const state = new State();
    const [a, b] = [...state.users.keys()];
    const firstId = state.complaints.nextId;
    const before = state.complaints.items.length;
    const messages = Array.from({ length: 55 }, (_, i) => ({
      id: `m${String(i).padStart(2, "0")}`,
      author_id: i % 2 ? a : b,
      body: i === 54 ? "забирай https://steamcommunlty.com/gift" : `№${i}`,
      created_at: new Date(1_700_000_000_000 + i).toISOString(),
    }));
    state.social.chats.set("c1", {
      id: "c1",
      users: [a, b],
      pending: false,
      messages,
      read: new Map(),
    });
    const filed = fileComplaint(state, {
      reporterId: a,
      targetId: b,
      reason: "scam",
      comment: "фишинг",
      url: null,
    });
    expect(filed).toMatchObject({
      id: firstId,
      reason: "scam",
      status: "new",
      reporter_id: a,
      target_id: b,
      resolver: null,
      resolution: "",
      comment: "фишинг",
      url: "",
    });
    expect(filed.messages).toHaveLength(50);
    expect(filed.messages[0].id).toBe("m05");
    expect(complaintView(state, filed).messages.at(-1).links).toEqual([
      {
        url: "https://steamcommunlty.com/gift",
        host: "steamcommunlty.com",
        verdict: "lookalike",
        like: "steamcommunity.com",
      },
    ]);
    expect(state.complaints.items.slice(before)).toEqual([filed]);
    expect(
      fileComplaint(state, { ...filed, reporterId: b, targetId: a }).id,
    ).toBe(firstId + 1);
  });
});

test.describe("links in messages", () => {
  test("each address gets the verdict of its host", () => {
    const cases: [string, Record<string, unknown>[]][] = [
      ["без ссылок", []],
      [
        "смотри https://steam-gifts.example/a.",
        [{ url: "https://steam-gifts.example/a", verdict: "blocked" }],
      ],
      [
        "http://promo.free-skins.example/x",
        [{ host: "promo.free-skins.example", verdict: "blocked" }],
      ],
      [
        "(https://steamcomrnunity.com/id/x)",
        [{ verdict: "lookalike", like: "steamcommunity.com" }],
      ],
      ["https://store.steampowered.com/app/1", [{ verdict: "known" }]],
      [
        "https://YouTube.com/watch",
        [{ host: "youtube.com", verdict: "known" }],
      ],
      ["https://pelk.example/?u=vera", [{ verdict: "internal" }]],
      ["https://example.org/page", [{ verdict: "unknown" }]],
      ["javascript:alert(1) ftp://x.org", []],
      [
        "https://a.org и снова https://a.org",
        [{ url: "https://a.org", verdict: "unknown" }],
      ],
      [
        '<b>https://a.org/"><img></b>',
        [{ url: "https://a.org/", verdict: "unknown" }],
      ],
    ];
    for (const [body, expected] of cases) {
      const found = linksIn(body);
      expect(found, body).toHaveLength(expected.length);
      expected.forEach((e, i) => expect(found[i], body).toMatchObject(e));
    }
  });

  test("channel and direct messages carry them", async ({ client }) => {
    const alice = await client(seeded.alice);
    const vera = await client(seeded.vera);
    const { body: chat } = await alice.call("POST", "/api/dms", {
      user_id: vera.id,
    });
    const sent = await alice.call("POST", `/api/dms/${chat.id}/messages`, {
      body: "вот https://free-skins.example/x",
    });
    expect(sent.body.links).toEqual([
      {
        url: "https://free-skins.example/x",
        host: "free-skins.example",
        verdict: "blocked",
      },
    ]);
    const [club] = (await alice.call("GET", "/api/communities")).body;
    const detail = (await alice.call("GET", `/api/communities/${club.id}`))
      .body;
    const text = detail.channels.find((c: any) => c.name === "общий-чат");
    const posted = await alice.call(
      "POST",
      `/api/channels/${text.id}/messages`,
      { body: "https://github.com/x" },
    );
    expect(posted.body.links).toEqual([
      { url: "https://github.com/x", host: "github.com", verdict: "known" },
    ]);
  });
});

test("the one asked replies to a stranger's chat only after accepting it", async ({
  client,
}) => {
  const { alice, boris, chat } = await strangerChat(client);
  await boris.call("POST", `/api/dms/${chat.id}/messages`, { body: "привет" });
  const [asked] = (await alice.call("GET", "/api/dms")).body;
  expect(asked).toMatchObject({
    request: "incoming",
    can_write: false,
    write_problem: "Ответить можно, когда примете запрос",
  });
  const early = await alice.call("POST", `/api/dms/${chat.id}/messages`, {
    body: "ответ",
  });
  expect(early).toEqual({
    status: 403,
    body: { detail: "Ответить можно, когда примете запрос" },
  });
  await alice.call("POST", `/api/dms/${chat.id}/accept`);
  const late = await alice.call("POST", `/api/dms/${chat.id}/messages`, {
    body: "ответ",
  });
  expect(late.status).toBe(200);
});
