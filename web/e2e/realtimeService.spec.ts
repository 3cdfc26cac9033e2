import { expect, test, type APIRequestContext } from "@playwright/test";
import { serviceUrls } from "./env";
import { resetServices, seeded, setModes } from "./serviceControl";
import { connectAs } from "./socketClient";

// The development service's realtime socket: view answers, who hears what after an action,
// rights and ranks enforced on the service's side, and the test controls.

const [base] = serviceUrls;
const boris = { email: "boris@pelk.test", password: "boris-pass-1" };
const vera = { email: "vera@pelk.test", password: "vera-pass-1" };

let open: { close: () => void }[] = [];

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(() => {
  for (const client of open) client.close();
  open = [];
});

async function client(request: APIRequestContext, who: typeof vera) {
  const c = await connectAs(request, base, who);
  open.push(c);
  return c;
}

async function club(
  request: APIRequestContext,
  headers: Record<string, string>,
) {
  const [community] = await (
    await request.get(`${base}/api/communities`, { headers })
  ).json();
  const detail = await (
    await request.get(`${base}/api/communities/${community.id}`, { headers })
  ).json();
  const chat = detail.channels.find(
    (c: { name: string }) => c.name === "общий-чат",
  );
  return { id: community.id as string, chatId: chat.id as string };
}

test("answers view frames, unless told to stay silent", async ({ request }) => {
  const alice = await client(request, seeded.alice);
  const { id } = await club(request, alice.headers);
  alice.socket.send(`view ${id} -`);
  alice.socket.send("view - -");
  await expect
    .poll(() => alice.events.map((e) => e.data.community_id))
    .toEqual([id, null]);
  await setModes(request, base, { dropViewAnswer: true });
  alice.socket.send(`view ${id} -`);
  alice.socket.send("ping");
  alice.socket.send("idle 30");
  alice.socket.send("active");
  await new Promise((r) => setTimeout(r, 200));
  expect(alice.events).toHaveLength(2);
  expect(alice.closeCode()).toBeNull();
});

test("a message goes whole to those looking at the community, as a counter to the rest", async ({
  request,
}) => {
  const alice = await client(request, seeded.alice);
  const veraC = await client(request, vera);
  const { id, chatId } = await club(request, alice.headers);
  alice.socket.send(`view ${id} ${chatId}`);
  await alice.heard("view");
  const sent = await request.post(`${base}/api/channels/${chatId}/messages`, {
    headers: veraC.headers,
    data: { body: "Привет" },
  });
  expect(sent.status()).toBe(200);
  const [created] = await alice.heard("message.created");
  expect(created.data).toMatchObject({ body: "Привет", channel_id: chatId });
  // The author always gets the message; Vera looks at nothing, yet it is hers.
  await veraC.heard("message.created");
  expect(veraC.events.some((e) => e.type === "unread")).toBe(false);

  const borisC = await client(request, boris);
  await request.post(`${base}/api/channels/${chatId}/messages`, {
    headers: alice.headers,
    data: { body: "Ещё" },
  });
  const [unread] = await borisC.heard("unread");
  expect(unread.data).toEqual({
    community_id: id,
    channel_id: chatId,
    messages: 1,
    mentions: 0,
  });

  await request.post(`${base}/api/channels/${chatId}/typing`, {
    headers: alice.headers,
  });
  const [typing] = await borisC.heard("typing");
  expect(typing.data).toMatchObject({
    channel_id: chatId,
    user_id: alice.id,
    name: "Алиса",
  });
});

test("rights and ranks are the service's: 403 with its texts, events only after a change", async ({
  request,
}) => {
  const alice = await client(request, seeded.alice);
  const borisC = await client(request, boris);
  const veraC = await client(request, vera);
  const { id, chatId } = await club(request, alice.headers);
  const kick = (who: { headers: Record<string, string> }, target: string) =>
    request.delete(`${base}/api/communities/${id}/members/${target}`, {
      headers: who.headers,
    });

  for (const [who, target, text] of [
    [veraC, borisC.id, "Недостаточно прав"],
    [borisC, alice.id, "Можно только с теми, кто младше вас по роли"],
  ] as const) {
    const answer = await kick(who, target);
    expect(answer.status()).toBe(403);
    expect((await answer.json()).detail).toBe(text);
  }
  const rename = await request.patch(`${base}/api/communities/${id}`, {
    headers: borisC.headers,
    data: { name: "Клуб Бориса" },
  });
  expect(rename.status()).toBe(403);
  const channel = await request.patch(`${base}/api/channels/${chatId}`, {
    headers: veraC.headers,
    data: { name: "мой-чат" },
  });
  expect(channel.status()).toBe(403);
  // Alice heard Boris and Vera come online, and nothing of the refused changes.
  expect(alice.events.map((e) => [e.type, e.data.user_id])).toEqual([
    ["presence", borisC.id],
    ["presence", veraC.id],
  ]);

  expect((await kick(borisC, veraC.id)).status()).toBe(204);
  const [left] = await alice.heard("member.left");
  expect(left.data).toEqual({ community_id: id, user_id: veraC.id });
  await veraC.heard("member.left");

  expect(
    (
      await request.patch(`${base}/api/channels/${chatId}`, {
        headers: borisC.headers,
        data: { name: "болталка" },
      })
    ).status(),
  ).toBe(204);
  const [updated] = await alice.heard("channel.updated");
  expect(updated.data).toMatchObject({
    id: chatId,
    name: "болталка",
    kind: "text",
  });
});

test("a presence change reaches every member with the community's id", async ({
  request,
}) => {
  const alice = await client(request, seeded.alice);
  const veraC = await client(request, vera);
  const { id } = await club(request, alice.headers);
  const answer = await request.put(`${base}/api/auth/me/presence`, {
    headers: veraC.headers,
    data: {
      status: "away",
      activity: { text: "обедаю", icon: null, until: null },
    },
  });
  expect(await answer.json()).toMatchObject({
    status: "away",
    activity: { text: "обедаю" },
  });
  const lastPresence = () =>
    alice.events.filter((e) => e.type === "presence").at(-1)?.data;
  await expect.poll(lastPresence).toMatchObject({
    user_id: veraC.id,
    community_id: id,
    presence: "away",
    online: true,
    activity: { text: "обедаю" },
  });
  await request.put(`${base}/api/auth/me/presence`, {
    headers: veraC.headers,
    data: { status: "invisible" },
  });
  await expect.poll(() => lastPresence()?.presence).toBe("offline");
});

test("test controls push any event and close with any code", async ({
  request,
}) => {
  const alice = await client(request, seeded.alice);
  const veraC = await client(request, vera);
  const event = {
    type: "batch",
    data: { events: [{ type: "dm.read", data: { chat_id: "x" } }] },
  };
  const pushed = await request.post(`${base}/__control/push`, {
    data: { event, user_ids: [veraC.id] },
  });
  expect(pushed.status()).toBe(204);
  await veraC.heard("batch");
  // Alice heard only Vera come online, not the event pushed to Vera.
  expect(alice.events.map((e) => e.type)).toEqual(["presence"]);
  await request.post(`${base}/__control/close`, {
    data: { user_id: veraC.id, code: 4000 },
  });
  await expect.poll(() => veraC.closeCode()).toBe(4000);
  expect(alice.closeCode()).toBeNull();
});
