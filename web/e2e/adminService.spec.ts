import { expect, test as plain } from "@playwright/test";
import { auditEntryText } from "../workspace/admin/auditEntryText";
import { serviceUrls } from "./env";
import { reportJoined } from "./mediaReports";
import { seeded } from "./serviceControl";
import { serviceTest as test, type ServiceClient } from "./serviceTest";
import { activeBan, bansOf } from "../../dev/service/bans.mjs";
import { State } from "../../dev/service/state.mjs";

// Community administration on the development service: who may change roles, channel access
// and bans, what each change does to the people concerned, and the audit log that records it.

const base = serviceUrls[0];
const NO_RIGHT = "Недостаточно прав";

interface Role {
  id: string;
  name: string;
  permissions: number;
  position: number;
  system: string | null;
}

async function clubOf(who: ServiceClient) {
  const [club] = (await who.call("GET", "/api/communities")).body;
  const detail = (await who.call("GET", `/api/communities/${club.id}`)).body;
  const channel = (name: string) =>
    detail.channels.find((c: { name: string }) => c.name === name)
      ?.id as string;
  const role = (system: string) =>
    (detail.roles as Role[]).find((r) => r.system === system)!;
  return {
    id: club.id as string,
    path: `/api/communities/${club.id}`,
    channel,
    roles: detail.roles as Role[],
    memberRole: role("member"),
    guestRole: role("guest"),
  };
}

const namesOf = (roles: Role[]) => roles.map((r) => r.name);

test.describe("roles", () => {
  test("the owner creates, changes, orders and deletes roles; members hear each new list", async ({
    client,
  }) => {
    const alice = await client(seeded.alice);
    const vera = await client(seeded.vera);
    const club = await clubOf(alice);
    const create = (name: string) =>
      alice.call("POST", `${club.path}/roles`, {
        name,
        color: "teal",
        permissions: 8192,
        hoist: true,
      });
    const captain = (await create("Капитан")).body as Role;
    const core = (await create("Основа")).body as Role;
    // A new role starts at the bottom, above the system roles.
    expect(namesOf((await clubOf(vera)).roles)).toEqual([
      "Модератор",
      "Капитан",
      "Основа",
      "Участник",
      "Гость",
    ]);

    const edit = await alice.call("PATCH", `${club.path}/roles/${captain.id}`, {
      name: " Капитаны ",
      hoist: false,
    });
    expect(edit.status).toBe(204);
    const order = await alice.call("PUT", `${club.path}/roles/order`, {
      role_ids: [core.id, (await clubOf(alice)).roles[0]!.id, captain.id],
    });
    expect(order.status).toBe(204);
    const heard = await vera.heard("roles.updated");
    const last = heard[heard.length - 1]!.data;
    expect(last.community_id).toBe(club.id);
    expect(namesOf(last.roles as Role[])).toEqual([
      "Основа",
      "Модератор",
      "Капитаны",
      "Участник",
      "Гость",
    ]);

    expect(
      (await alice.call("DELETE", `${club.path}/roles/${core.id}`)).status,
    ).toBe(204);
    expect(namesOf((await clubOf(vera)).roles)).not.toContain("Основа");
  });

  test("nobody changes a role at or above their own rank, or a right they lack", async ({
    client,
  }) => {
    const alice = await client(seeded.alice);
    const boris = await client(seeded.boris);
    const vera = await client(seeded.vera);
    const club = await clubOf(alice);
    const moderator = club.roles.find((r) => r.name === "Модератор")!;
    // Вера gets a role that manages roles; a newer role starts below it.
    const keeper = (
      await alice.call("POST", `${club.path}/roles`, {
        name: "Хранитель",
        color: "blue",
        permissions: 4 | 8192,
        hoist: false,
      })
    ).body as Role;
    const low = (
      await alice.call("POST", `${club.path}/roles`, {
        name: "Новички",
        color: "gray",
        permissions: 0,
        hoist: false,
      })
    ).body as Role;
    await alice.call("PUT", `${club.path}/members/${vera.id}/roles`, {
      role_ids: [keeper.id],
    });

    const cases: [
      string,
      ServiceClient,
      string,
      string,
      unknown,
      number,
      string,
    ][] = [
      [
        "without the right",
        boris,
        "PATCH",
        low.id,
        { hoist: true },
        403,
        NO_RIGHT,
      ],
      [
        "on one's own role",
        vera,
        "PATCH",
        keeper.id,
        { hoist: true },
        403,
        "Можно менять только роли ниже своей",
      ],
      [
        "on a senior role",
        vera,
        "DELETE",
        moderator.id,
        undefined,
        403,
        "Можно менять только роли ниже своей",
      ],
      [
        "granting a right one lacks",
        vera,
        "PATCH",
        low.id,
        { permissions: 2 },
        403,
        "Нельзя дать или снять право, которого нет у вас",
      ],
      [
        "renaming a system role",
        alice,
        "PATCH",
        club.memberRole.id,
        { name: "Все" },
        409,
        "У системной роли меняются только права",
      ],
      [
        "a name over 32 characters",
        alice,
        "PATCH",
        low.id,
        { name: "я".repeat(33) },
        422,
        "Название: не длиннее 32 символов",
      ],
    ];
    for (const [what, who, method, roleId, body, status, detail] of cases)
      expect(
        await who.call(method, `${club.path}/roles/${roleId}`, body),
        what,
      ).toEqual({ status, body: { detail } });

    // Within their own rights and below their rank, Вера may act.
    expect(
      (
        await vera.call("PATCH", `${club.path}/roles/${low.id}`, {
          permissions: 8192,
        })
      ).status,
    ).toBe(204);
    // Reordering covers exactly the roles below one's rank.
    expect(
      (
        await vera.call("PUT", `${club.path}/roles/order`, {
          role_ids: [keeper.id, low.id],
        })
      ).status,
    ).toBe(422);
    expect(namesOf((await clubOf(alice)).roles).slice(0, 3)).toEqual([
      "Модератор",
      "Хранитель",
      "Новички",
    ]);
  });

  test("a community holds at most 25 roles of its own", async ({ client }) => {
    const alice = await client(seeded.alice);
    const club = await clubOf(alice);
    // The seed has one.
    for (let i = 0; i < 24; i++)
      await alice.call("POST", `${club.path}/roles`, {
        name: `Роль ${i}`,
        color: "gray",
        permissions: 0,
        hoist: false,
      });
    expect(
      await alice.call("POST", `${club.path}/roles`, {
        name: "Лишняя",
        color: "gray",
        permissions: 0,
        hoist: false,
      }),
    ).toEqual({
      status: 409,
      body: { detail: "Своих ролей можно не больше 25" },
    });
  });
});

test.describe("channel access", () => {
  test("a hidden channel vanishes for those it hides from and refuses their reads; view only refuses a voice grant", async ({
    client,
  }) => {
    const alice = await client(seeded.alice);
    const boris = await client(seeded.boris);
    const vera = await client(seeded.vera);
    const club = await clubOf(alice);
    const news = club.channel("новости");
    const lobby = club.channel("Общий");

    expect(
      await vera.call("GET", `/api/channels/${news}/access`),
      "reading the rules takes managing channels",
    ).toEqual({ status: 403, body: { detail: NO_RIGHT } });
    const hide = await alice.call("PUT", `/api/channels/${news}/access`, {
      rules: [{ role_id: club.memberRole.id, level: "hidden" }],
    });
    expect(hide.status).toBe(204);
    const [gone] = await vera.heard("channel.deleted");
    expect(gone.data).toEqual({ community_id: club.id, id: news });
    expect((await clubOf(vera)).channel("новости")).toBeUndefined();
    expect(
      (await vera.call("GET", `/api/channels/${news}/messages`)).status,
    ).toBe(404);
    // A channel manager stays above the rules and hears the channel as restricted.
    expect(
      (await boris.call("GET", `/api/channels/${news}/messages`)).status,
    ).toBe(200);
    expect(
      (await alice.call("GET", `/api/channels/${news}/access`)).body,
    ).toEqual({ rules: [{ role_id: club.memberRole.id, level: "hidden" }] });

    await alice.call("PUT", `/api/channels/${lobby}/access`, {
      rules: [{ role_id: club.memberRole.id, level: "view" }],
    });
    const updated = (await vera.heard("channel.updated")).find(
      (e) => e.data.id === lobby,
    );
    expect(updated?.data).toMatchObject({
      my_access: "view",
      restricted: true,
    });
    expect(await vera.call("POST", `/api/channels/${lobby}/voice`)).toEqual({
      status: 403,
      body: { detail: NO_RIGHT },
    });

    // Opening it again brings the channel back.
    await alice.call("PUT", `/api/channels/${news}/access`, { rules: [] });
    const [back] = await vera.heard("channel.created");
    expect(back.data).toMatchObject({ id: news, my_access: "full" });
  });

  test("rules name known roles with one of four levels, one rule a role", async ({
    client,
  }) => {
    const alice = await client(seeded.alice);
    const club = await clubOf(alice);
    const news = club.channel("новости");
    const cases: [string, unknown[], number][] = [
      [
        "an unknown level",
        [{ role_id: club.memberRole.id, level: "custom" }],
        422,
      ],
      ["an unknown role", [{ role_id: club.id, level: "full" }], 404],
      [
        "two rules for one role",
        [
          { role_id: club.memberRole.id, level: "full" },
          { role_id: club.memberRole.id, level: "hidden" },
        ],
        422,
      ],
    ];
    for (const [what, rules, status] of cases)
      expect(
        (await alice.call("PUT", `/api/channels/${news}/access`, { rules }))
          .status,
        what,
      ).toBe(status);
  });

  test("the AFK move keeps to the AFK channel's rules and limit", async ({
    client,
  }) => {
    const alice = await client(seeded.alice);
    const vera = await client(seeded.vera);
    const boris = await client(seeded.boris);
    const club = await clubOf(alice);
    const duo = club.channel("На двоих");
    await alice.call("PUT", `${club.path}/afk`, {
      channel_id: duo,
      timeout_minutes: 5,
    });
    await reportJoined(base, {
      userId: vera.id,
      channelId: club.channel("Общий"),
    });
    const afkMe = `${club.path}/afk/me`;

    await alice.call("PUT", `/api/channels/${duo}/access`, {
      rules: [{ role_id: club.memberRole.id, level: "view" }],
    });
    expect(await vera.call("POST", afkMe)).toEqual({
      status: 403,
      body: { detail: NO_RIGHT },
    });

    await alice.call("PUT", `/api/channels/${duo}/access`, { rules: [] });
    await reportJoined(base, { userId: alice.id, channelId: duo });
    await reportJoined(base, { userId: boris.id, channelId: duo });
    expect(await vera.call("POST", afkMe)).toEqual({
      status: 423,
      body: { detail: "Канал AFK заполнен" },
    });
  });
});

test.describe("bans", () => {
  test("a ban removes the member, keeps them out of an invite until it is lifted, and is refused without the right", async ({
    client,
  }) => {
    const alice = await client(seeded.alice);
    const vera = await client(seeded.vera);
    const club = await clubOf(alice);
    const lobby = club.channel("Общий");
    await reportJoined(base, { userId: vera.id, channelId: lobby });
    const ban = (who: ServiceClient, userId: string, body: unknown) =>
      who.call("POST", `${club.path}/members/${userId}/ban`, body);

    expect(await ban(vera, alice.id, { reason: "", days: 1 })).toEqual({
      status: 403,
      body: { detail: NO_RIGHT },
    });
    const invalid: [string, unknown, string][] = [
      [
        "no days",
        { reason: "", days: 0 },
        "Срок бана: целое число дней от 1 до 3650 или навсегда",
      ],
      [
        "part of a day",
        { reason: "", days: 1.5 },
        "Срок бана: целое число дней от 1 до 3650 или навсегда",
      ],
      [
        "a long reason",
        { reason: "ж".repeat(201), days: 7 },
        "Причина: не длиннее 200 символов",
      ],
    ];
    for (const [what, body, detail] of invalid)
      expect(await ban(alice, vera.id, body), what).toEqual({
        status: 422,
        body: { detail },
      });

    expect(
      (await ban(alice, vera.id, { reason: " флуд ", days: null })).status,
    ).toBe(204);
    const [left] = await vera.heard("member.left");
    expect(left.data).toEqual({ community_id: club.id, user_id: vera.id });
    const [hungUp] = await vera.heard("voice.disconnected");
    expect(hungUp.data).toMatchObject({ channel_id: lobby, reason: "ban" });
    expect(
      (await alice.call("GET", `/api/channels/${lobby}`)).body.voice,
    ).toEqual([]);
    expect((await vera.call("GET", club.path)).status).toBe(403);

    const join = () => vera.call("POST", `/api/invites/${seeded.invite}/join`);
    expect(await join()).toEqual({
      status: 403,
      body: { detail: "Вас забанили в этом сообществе" },
    });
    expect((await alice.call("GET", `${club.path}/bans`)).body).toEqual([
      {
        user: expect.objectContaining({ id: vera.id, display_name: "Вера" }),
        reason: "флуд",
        until: null,
        by_id: alice.id,
      },
    ]);

    expect(
      (await alice.call("DELETE", `${club.path}/bans/${vera.id}`)).status,
    ).toBe(204);
    expect((await alice.call("GET", `${club.path}/bans`)).body).toEqual([]);
    expect((await join()).status).toBe(200);
  });
});

plain("a ban that has ended lets the person back and leaves the list", () => {
  const state = new State();
  const [club] = [...state.communities.keys()];
  const day = 86_400_000;
  const now = Date.now();
  bansOf(state, club!).set("u1", {
    reason: "",
    until: new Date(now + day).toISOString(),
    by_id: "u0",
  });
  expect(activeBan(state, club!, "u1", now)).not.toBeNull();
  expect(activeBan(state, club!, "u1", now + 2 * day)).toBeNull();
  expect(bansOf(state, club!).has("u1")).toBe(false);
});

test.describe("audit log", () => {
  test("every administrative act is logged, newest first, in pages, for those allowed to read it", async ({
    client,
  }) => {
    const alice = await client(seeded.alice);
    const vera = await client(seeded.vera);
    const club = await clubOf(alice);
    const news = club.channel("новости");
    await alice.call("POST", `${club.path}/members/${vera.id}/timeout`, {
      minutes: 10,
    });
    await alice.call("POST", `${club.path}/members/${vera.id}/timeout`, {
      minutes: 0,
    });
    await alice.call("PATCH", `/api/channels/${news}`, { name: "вести" });
    await alice.call("PUT", `/api/channels/${news}/access`, {
      rules: [{ role_id: club.guestRole.id, level: "hidden" }],
    });
    await alice.call("PATCH", club.path, { name: "Клуб" });
    expect(
      await vera.call("GET", `${club.path}/audit?limit=50`),
      "reading the log takes its right",
    ).toEqual({ status: 403, body: { detail: NO_RIGHT } });
    await alice.call("POST", `${club.path}/members/${vera.id}/ban`, {
      reason: "",
      days: 7,
    });
    const page = (await alice.call("GET", `${club.path}/audit?limit=50`)).body;
    expect(
      page.map(
        (e: { action: string; target_id: string | null; data: unknown }) => [
          e.action,
          e.target_id,
          e.data,
        ],
      ),
    ).toEqual([
      ["member.ban", vera.id, { name: "Вера", days: 7, reason: "" }],
      ["community.rename", club.id, { old: "Клуб pelk", new: "Клуб" }],
      ["channel.access", news, { name: "вести", rules: { Гость: "hidden" } }],
      ["channel.rename", news, { old: "новости", new: "вести" }],
      ["member.timeout_clear", vera.id, {}],
      ["member.timeout", vera.id, { minutes: 10 }],
    ]);
    expect(page[0].actor).toMatchObject({
      id: alice.id,
      display_name: "Алиса",
    });

    const first = (await alice.call("GET", `${club.path}/audit?limit=4`)).body;
    const rest = (
      await alice.call(
        "GET",
        `${club.path}/audit?limit=4&before=${first[3].id}`,
      )
    ).body;
    expect([...first, ...rest].map((e: { id: string }) => e.id)).toEqual(
      page.map((e: { id: string }) => e.id),
    );
  });

  test("voice moderation, team split and regroup, badges and a server move each log what they changed, in the words the log shows", async ({
    client,
  }) => {
    const boris = await client(seeded.boris);
    const vera = await client(seeded.vera);
    const club = await clubOf(boris);
    const general = club.channel("Общий");
    const pair = club.channel("На двоих");
    // The log's words name people and channels as the client knows them.
    const { channels, members_version } = (await boris.call("GET", club.path))
      .body;
    const { members } = (
      await boris.call(
        "GET",
        `${club.path}/members?limit=50&version=${members_version}`,
      )
    ).body;
    const detail = { channels, members };
    await reportJoined(base, { userId: vera.id, channelId: general });
    await reportJoined(base, { userId: boris.id, channelId: general });
    const voice = (action: string, channelId: string | null = null) =>
      boris.call("POST", `${club.path}/members/${vera.id}/voice`, {
        action,
        channel_id: channelId,
      });
    const badge = { id: "", path: `${club.path}/badges` };
    const holder = () => `${club.path}/members/${vera.id}/badges/${badge.id}`;

    const acts: [
      string,
      () => Promise<{ status: number; body: { id?: string } | null }>,
      () => string,
      unknown,
      string,
    ][] = [
      [
        "voice.mute",
        () => voice("mute"),
        () => vera.id,
        {},
        "Борис заглушил Вера",
      ],
      [
        "voice.unmute",
        () => voice("unmute"),
        () => vera.id,
        {},
        "Борис вернул голос Вера",
      ],
      [
        "voice.move",
        () => voice("move", pair),
        () => vera.id,
        { channel_id: pair },
        "Борис перенёс Вера в «На двоих»",
      ],
      [
        "teams.split",
        () =>
          boris.call("POST", `/api/channels/${general}/split`, {
            teams: [
              { name: " Синие ", user_ids: [vera.id] },
              { name: "Красные", user_ids: [boris.id] },
            ],
          }),
        () => general,
        { teams: ["Синие", "Красные"] },
        "Борис разделил «Общий» на команды: Синие, Красные",
      ],
      [
        "teams.regroup",
        () => boris.call("POST", `/api/channels/${general}/regroup`),
        () => general,
        {},
        "Борис собрал команды обратно в «Общий»",
      ],
      [
        "voice.disconnect",
        () => voice("disconnect"),
        () => vera.id,
        {},
        "Борис отключил от голоса Вера",
      ],
      [
        "voice.node",
        () =>
          boris.call("POST", `/api/channels/${general}/voice/node`, {
            node: "voice-2",
          }),
        () => general,
        { name: "Общий", node: "voice-2" },
        "Борис: канал «Общий» переведён на голосовой сервер voice-2",
      ],
      [
        "badge.create",
        () =>
          boris.call("POST", badge.path, {
            name: "Снайпер",
            description: "",
            icon: "crosshair",
            color: "red",
          }),
        () => badge.id,
        { name: "Снайпер" },
        "Борис завёл бейдж «Снайпер»",
      ],
      [
        "badge.award",
        () => boris.call("PUT", holder()),
        () => vera.id,
        { badge: "Снайпер" },
        "Борис выдал бейдж «Снайпер»: Вера",
      ],
      [
        "badge.revoke",
        () => boris.call("DELETE", holder()),
        () => vera.id,
        { badge: "Снайпер" },
        "Борис забрал бейдж «Снайпер»: Вера",
      ],
      [
        "badge.delete",
        () => boris.call("DELETE", `${badge.path}/${badge.id}`),
        () => badge.id,
        { name: "Снайпер" },
        "Борис удалил бейдж «Снайпер»",
      ],
    ];
    for (const [action, send, target, data, text] of acts) {
      const answer = await send();
      expect(answer.status, action).toBeLessThan(300);
      if (action === "badge.create") badge.id = answer.body!.id!;
      const [newest] = (await boris.call("GET", `${club.path}/audit?limit=1`))
        .body;
      expect(newest, action).toMatchObject({
        action,
        actor: { id: boris.id, display_name: "Борис" },
        target_id: target(),
        data,
      });
      expect(auditEntryText(newest, detail).text, action).toBe(text);
    }
  });

  test("refused calls and calls that change nothing leave the log as it was", async ({
    client,
  }) => {
    const boris = await client(seeded.boris);
    const vera = await client(seeded.vera);
    const club = await clubOf(boris);
    const general = club.channel("Общий");
    await reportJoined(base, { userId: vera.id, channelId: general });
    const badge = (
      await boris.call("POST", `${club.path}/badges`, {
        name: "Снайпер",
        description: "",
        icon: "crosshair",
        color: "red",
      })
    ).body;
    const holder = `${club.path}/members/${vera.id}/badges/${badge.id}`;
    await boris.call("PUT", holder);
    const log = async () =>
      (await boris.call("GET", `${club.path}/audit?limit=50`)).body;
    const before = await log();

    const calls: [string, ServiceClient, string, string, unknown, number][] = [
      [
        "a mute without the right",
        vera,
        "POST",
        `${club.path}/members/${boris.id}/voice`,
        { action: "mute" },
        403,
      ],
      [
        "unmuting someone who is not muted",
        boris,
        "POST",
        `${club.path}/members/${vera.id}/voice`,
        { action: "unmute" },
        204,
      ],
      [
        "a move to a channel that is not there",
        boris,
        "POST",
        `${club.path}/members/${vera.id}/voice`,
        { action: "move", channel_id: club.id },
        404,
      ],
      [
        "a server that does not answer",
        boris,
        "POST",
        `/api/channels/${general}/voice/node`,
        { node: "voice-3" },
        409,
      ],
      [
        "a split with someone not in the room",
        boris,
        "POST",
        `/api/channels/${general}/split`,
        {
          teams: [
            { name: "A", user_ids: [vera.id] },
            { name: "B", user_ids: [boris.id] },
          ],
        },
        422,
      ],
      [
        "a regroup without teams",
        boris,
        "POST",
        `/api/channels/${general}/regroup`,
        undefined,
        409,
      ],
      [
        "a badge made without the right",
        vera,
        "POST",
        `${club.path}/badges`,
        { name: "Своя", description: "", icon: "star", color: "red" },
        403,
      ],
      ["awarding a badge already held", boris, "PUT", holder, undefined, 200],
    ];
    for (const [what, who, method, path, body, status] of calls)
      expect((await who.call(method, path, body)).status, what).toBe(status);
    expect(await log()).toEqual(before);
  });
});
