import { expect } from "@playwright/test";
import { serviceTest as test, type ServiceClient } from "./serviceTest";
import { seeded } from "./serviceControl";

// The development service checks the rights inside a channel on every read and write: who
// may read and write the club's chat, signal typing there, and get a voice grant.

type Client = ServiceClient;

async function clubOf(alice: Client) {
  const [club] = (await alice.call("GET", "/api/communities")).body;
  const detail = (await alice.call("GET", `/api/communities/${club.id}`)).body;
  const named = (name: string) =>
    detail.channels.find((c: { name: string }) => c.name === name).id as string;
  return {
    id: club.id as string,
    chat: named("общий-чат"),
    lobby: named("Общий"),
  };
}

/** What each action answers for the person, as statuses. */
async function attempts(who: Client, club: { chat: string; lobby: string }) {
  const status = async (method: string, path: string, data?: unknown) =>
    (await who.call(method, path, data)).status;
  return {
    read: await status("GET", `/api/channels/${club.chat}/messages`),
    send: await status("POST", `/api/channels/${club.chat}/messages`, {
      body: "проверка",
    }),
    typing: await status("POST", `/api/channels/${club.chat}/typing`),
    voice: await status("POST", `/api/channels/${club.lobby}/voice`),
  };
}

test("reading, writing, typing and voice grants follow membership, roles and timeouts", async ({
  client,
}) => {
  const alice = await client(seeded.alice);
  const boris = await client(seeded.boris);
  const vera = await client(seeded.vera);
  const gleb = await client(seeded.gleb);
  const club = await clubOf(alice);
  const everything = { read: 200, send: 200, typing: 204, voice: 200 };

  const before: [string, Client, typeof everything][] = [
    ["the owner", alice, everything],
    ["a moderator", boris, everything],
    ["a member", vera, everything],
    [
      "someone outside",
      gleb,
      { read: 403, send: 403, typing: 403, voice: 403 },
    ],
  ];
  for (const [who, person, expected] of before)
    expect(await attempts(person, club), who).toEqual(expected);

  // A timeout leaves reading and listening, and takes writing and its typing signal.
  const timeout = await alice.call(
    "POST",
    `/api/communities/${club.id}/members/${vera.id}/timeout`,
    { minutes: 10 },
  );
  expect(timeout.status).toBe(204);
  expect(await attempts(vera, club), "a member in a timeout").toEqual({
    read: 200,
    send: 403,
    typing: 403,
    voice: 200,
  });
  const refused = await vera.call("POST", `/api/channels/${club.chat}/typing`);
  expect(refused.body.detail).toBe("Недостаточно прав");
});

test("typing reaches those who read the channel, never an outsider or the typist", async ({
  client,
}) => {
  const alice = await client(seeded.alice);
  const vera = await client(seeded.vera);
  const gleb = await client(seeded.gleb);
  const club = await clubOf(alice);
  await vera.call("POST", `/api/channels/${club.chat}/typing`);
  const [typing] = await alice.heard("typing");
  expect(typing.data).toEqual({
    channel_id: club.chat,
    user_id: vera.id,
    name: "Вера",
  });
  expect(vera.events.some((e) => e.type === "typing")).toBe(false);
  expect(gleb.events.some((e) => e.type === "typing")).toBe(false);
});

test("a block stops typing in a direct chat both ways", async ({ client }) => {
  const alice = await client(seeded.alice);
  const vera = await client(seeded.vera);
  const chat = (await vera.call("POST", "/api/dms", { user_id: alice.id }))
    .body;
  const typing = (who: Client) =>
    who.call("POST", `/api/dms/${chat.id}/typing`);
  expect((await typing(vera)).status).toBe(204);
  await alice.heard("dm.typing");

  expect((await alice.call("PUT", `/api/blocks/${vera.id}`)).status).toBe(200);
  for (const who of [vera, alice]) {
    const refused = await typing(who);
    expect(refused.status).toBe(403);
    expect(refused.body.detail).toBe("Этот человек не принимает сообщения");
  }
  expect(alice.events.filter((e) => e.type === "dm.typing")).toHaveLength(1);
});
