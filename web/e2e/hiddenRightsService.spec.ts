import { expect } from "@playwright/test";
import { serviceUrls } from "./env";
import { reportJoined } from "./mediaReports";
import { club } from "./serviceClub";
import { seeded } from "./serviceControl";
import { serviceTest as test, type ServiceClient } from "./serviceTest";

// The development service refuses what the client only hides: a menu row that is not shown
// must not work when the request is made by hand.

const [base] = serviceUrls;

type Channel = { id: string; name: string; system?: string | null };

/** A party of Алиса's and a team channel under «Общий», both made as the client makes them. */
async function temporaryChannels(
  alice: ServiceClient,
  boris: ServiceClient,
  vera: ServiceClient,
  c: Awaited<ReturnType<typeof club>>,
) {
  const party = (await alice.call("POST", `/api/communities/${c.id}/party`))
    .body.id as string;
  const general = c.channel("Общий");
  for (const id of [vera.id, boris.id])
    await reportJoined(base, { userId: id, channelId: general });
  const split = await alice.call("POST", `/api/channels/${general}/split`, {
    teams: [
      { name: "Синие", user_ids: [vera.id] },
      { name: "Красные", user_ids: [boris.id] },
    ],
  });
  expect(split.status).toBe(200);
  const [team] = (await vera.heard("channel.created")).map(
    (e) => e.data as Channel,
  );
  return { party, team: team.id };
}

test("channel changes the menu never offers are refused with the service's texts", async ({
  client,
}) => {
  const alice = await client(seeded.alice);
  const boris = await client(seeded.boris);
  const vera = await client(seeded.vera);
  const c = await club(alice);
  const { party, team } = await temporaryChannels(alice, boris, vera, c);
  const notCommand = "Командирским бывает только обычный голосовой канал";
  const noLimit = "Лимит людей бывает только у обычного голосового канала";
  const noRules = "Доступ по ролям бывает только у обычного канала";
  const rules = { rules: [{ role_id: c.role("member"), level: "view" }] };
  const cases: [string, string, string, unknown, string][] = [
    [
      "command on a text channel",
      "PATCH",
      c.channel("общий-чат"),
      { command: true },
      notCommand,
    ],
    ["command on a party", "PATCH", party, { command: true }, notCommand],
    ["command on a team channel", "PATCH", team, { command: true }, notCommand],
    [
      "a limit on a text channel",
      "PATCH",
      c.channel("общий-чат"),
      { user_limit: 5 },
      noLimit,
    ],
    [
      "a limit on a command channel",
      "PATCH",
      c.channel("Штаб"),
      { user_limit: 5 },
      noLimit,
    ],
    ["a limit on a party", "PATCH", party, { user_limit: 5 }, noLimit],
    ["a limit on a team channel", "PATCH", team, { user_limit: 0 }, noLimit],
    ["access rules of a party", "PUT", party, rules, noRules],
    ["access rules of a team channel", "PUT", team, rules, noRules],
  ];
  for (const [what, method, id, body, detail] of cases) {
    const path =
      method === "PUT" ? `/api/channels/${id}/access` : `/api/channels/${id}`;
    expect(await alice.call(method, path, body), what).toEqual({
      status: 409,
      body: { detail },
    });
  }

  // What the menu does offer still works.
  const allowed: [string, string, string, unknown][] = [
    [
      "command on a regular voice channel",
      "PATCH",
      c.channel("Общий"),
      { command: true },
    ],
    [
      "command off on a text channel",
      "PATCH",
      c.channel("новости"),
      { command: false },
    ],
    [
      "a limit on a regular voice channel",
      "PATCH",
      c.channel("На двоих"),
      { user_limit: 4 },
    ],
    [
      "access rules of a text channel",
      "PUT",
      `${c.channel("новости")}/access`,
      rules,
    ],
  ];
  for (const [what, method, id, body] of allowed)
    expect(
      (await alice.call(method, `/api/channels/${id}`, body)).status,
      what,
    ).toBe(204);
});

test("whispering reaches a made role and never a system role everyone holds", async ({
  client,
}) => {
  const alice = await client(seeded.alice);
  const c = await club(alice);
  const moderators = (
    await alice.call("GET", `/api/communities/${c.id}`)
  ).body.roles.find((r: Channel) => r.name === "Модератор").id;
  const whisper = (role_id: string) =>
    alice.call("POST", `/api/communities/${c.id}/whisper`, { role_id });
  const refused = {
    status: 409,
    body: {
      detail: "Шептать можно созданной роли, не «Участнику» и не «Гостю»",
    },
  };
  expect(await whisper(c.role("member")), "«Участник»").toEqual(refused);
  expect(await whisper(c.role("guest")), "«Гость»").toEqual(refused);
  expect((await whisper(moderators)).status, "«Модератор»").toBe(200);
});

test("disconnecting from voice takes the right to mute, not the right to move", async ({
  client,
}) => {
  const alice = await client(seeded.alice);
  const boris = await client(seeded.boris);
  const vera = await client(seeded.vera);
  const c = await club(alice);
  const movers = (
    await alice.call("POST", `/api/communities/${c.id}/roles`, {
      name: "Перевозчики",
      color: "teal",
      permissions: 1 << 15,
      hoist: false,
    })
  ).body.id as string;
  const given = await alice.call(
    "PUT",
    `/api/communities/${c.id}/members/${vera.id}/roles`,
    { role_ids: [c.role("member"), movers] },
  );
  expect(given.status).toBe(204);
  await reportJoined(base, { userId: c.extra, channelId: c.channel("Общий") });
  const disconnect = (who: ServiceClient) =>
    who.call("POST", `/api/communities/${c.id}/members/${c.extra}/voice`, {
      action: "disconnect",
    });
  expect(await disconnect(vera), "a mover without the right to mute").toEqual({
    status: 403,
    body: { detail: "Недостаточно прав" },
  });
  expect((await disconnect(boris)).status, "a moderator who may mute").toBe(
    204,
  );
});

test("one's own roles change with the right to assign, only below one's own rank", async ({
  client,
}) => {
  const alice = await client(seeded.alice);
  const boris = await client(seeded.boris);
  const vera = await client(seeded.vera);
  const c = await club(alice);
  const detail = (await alice.call("GET", `/api/communities/${c.id}`)).body;
  const moderators = detail.roles.find(
    (r: Channel) => r.name === "Модератор",
  ).id;
  // A new role starts at the bottom, under «Модератор».
  const helpers = (
    await alice.call("POST", `/api/communities/${c.id}/roles`, {
      name: "Помощники",
      color: "blue",
      permissions: 0,
      hoist: false,
    })
  ).body.id as string;
  const own = (who: ServiceClient, roleIds: string[]) =>
    who.call("PUT", `/api/communities/${c.id}/members/${who.id}/roles`, {
      role_ids: [c.role("member"), ...roleIds],
    });
  const cases: [string, ServiceClient, string[], number, string?][] = [
    [
      "a moderator takes a role below his own",
      boris,
      [moderators, helpers],
      204,
    ],
    [
      "a moderator drops his own top role",
      boris,
      [helpers],
      403,
      "Можно выдавать и снимать только роли ниже своей",
    ],
    ["a member without the right", vera, [helpers], 403, "Недостаточно прав"],
    ["the owner gives herself a role", alice, [helpers], 204],
  ];
  for (const [what, who, roles, status, detailText] of cases) {
    const answer = await own(who, roles);
    expect(answer.status, what).toBe(status);
    if (detailText) expect(answer.body.detail, what).toBe(detailText);
  }
});

test("direct-message privacy is checked on every message, not only when a chat opens", async ({
  client,
}) => {
  const alice = await client(seeded.alice);
  const vera = await client(seeded.vera);
  const gleb = await client(seeded.gleb);
  const send = (from: ServiceClient, chatId: string) =>
    from.call("POST", `/api/dms/${chatId}/messages`, { body: "привет" });
  const chatWith = async (from: ServiceClient, to: ServiceClient) =>
    (await from.call("POST", "/api/dms", { user_id: to.id })).body.id as string;

  // Вера narrows who may write to her after Алиса opened a chat with her.
  const withVera = await chatWith(alice, vera);
  expect((await send(alice, withVera)).status).toBe(200);
  await vera.call("PATCH", "/api/auth/me", { dm_policy: "friends" });
  await alice.heard("dm.changed");
  const onlyFriends = "Этот человек принимает сообщения только от друзей";
  expect(await send(alice, withVera), "after narrowing").toEqual({
    status: 403,
    body: { detail: onlyFriends },
  });
  const chats = (await alice.call("GET", "/api/dms")).body;
  expect(chats.find((chat: Channel) => chat.id === withVera)).toMatchObject({
    can_write: false,
    write_problem: onlyFriends,
  });

  // Глеб shares no community with Алиса: their chat lasts only as long as the friendship.
  await alice.call("POST", "/api/friends", { user_id: gleb.id });
  await gleb.call("POST", `/api/friends/${alice.id}/accept`);
  const withGleb = await chatWith(alice, gleb);
  expect((await send(alice, withGleb)).status).toBe(200);
  await gleb.call("DELETE", `/api/friends/${alice.id}`);
  expect(await send(alice, withGleb), "after unfriending").toEqual({
    status: 403,
    body: {
      detail: "Писать можно друзьям и тем, с кем вы в одном сообществе",
    },
  });
});
