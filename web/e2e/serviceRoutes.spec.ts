import { expect, test, type APIRequestContext } from "@playwright/test";
import { mediaUrls, serviceUrls } from "./env";
import { reportJoined } from "./mediaReports";
import { resetServices, seeded } from "./serviceControl";
import { connectAs } from "./socketClient";

// Routes the built client calls: a member's legacy role, the AFK move, the profile and its
// handle, and the lag vote of a voice room.

const [base] = serviceUrls;
const version = { "X-Client-Version": "0.22.1" };

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});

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
  const channel = (name: string) =>
    detail.channels.find((c: { name: string }) => c.name === name).id as string;
  return { id: community.id as string, roles: detail.roles, channel };
}

test.describe("a member's legacy role", () => {
  test("the owner makes a member a guest and back; the system role follows and members hear it", async ({
    request,
  }) => {
    const alice = await connectAs(request, base, seeded.alice);
    const vera = await connectAs(request, base, seeded.vera);
    const { id, roles } = await club(request, alice.headers);
    const system = (kind: string) =>
      roles.find((r: { system: string | null }) => r.system === kind).id;
    const path = `/api/communities/${id}/members/${vera.id}`;
    for (const role of ["guest", "member"]) {
      expect((await alice.call("PATCH", path, { role })).status).toBe(204);
      await expect
        .poll(() =>
          alice.events
            .filter((e) => e.type === "member.updated")
            .map((e) => [e.data.role, e.data.roles]),
        )
        .toContainEqual([role, [system(role)]]);
    }
    alice.close();
    vera.close();
  });

  const refusals: [
    name: string,
    actor: keyof typeof seeded,
    target: "vera" | "boris" | "guest",
    role: string,
    status: number,
    detail: string,
  ][] = [
    [
      "only the owner makes an admin",
      "boris",
      "vera",
      "admin",
      403,
      "Сделать админом может только владелец",
    ],
    [
      "a member may not change roles",
      "vera",
      "boris",
      "guest",
      403,
      "Недостаточно прав",
    ],
    [
      "a guest account stays a guest",
      "alice",
      "guest",
      "member",
      409,
      "Гостевой аккаунт станет участником, когда привяжет почту или Steam",
    ],
    [
      "the owner is never made so",
      "alice",
      "vera",
      "owner",
      422,
      "Роль: одно из: admin, member, guest",
    ],
  ];
  for (const [name, actor, target, role, status, detail] of refusals) {
    test(`${name}: ${status}`, async ({ request }) => {
      const who = await connectAs(request, base, seeded[actor] as never);
      const people = [
        await connectAs(request, base, seeded.vera),
        await connectAs(request, base, seeded.boris),
      ];
      const ids: Record<string, string> = {
        vera: people[0].id,
        boris: people[1].id,
      };
      if (target === "guest") {
        const guest = await request.post(`${base}/api/auth/guest`, {
          headers: version,
          data: { invite_code: seeded.invite, display_name: "Гость" },
        });
        ids.guest = (await guest.json()).user.id;
      }
      const { id } = await club(request, who.headers);
      const answer = await who.call(
        "PATCH",
        `/api/communities/${id}/members/${ids[target]}`,
        { role },
      );
      expect(answer).toEqual({ status, body: { detail } });
      for (const person of [who, ...people]) person.close();
    });
  }
});

test("the AFK move sends the user to the AFK channel, once they sit elsewhere", async ({
  request,
}) => {
  const alice = await connectAs(request, base, seeded.alice);
  const { id, channel } = await club(request, alice.headers);
  const afkPath = `/api/communities/${id}/afk/me`;
  expect(await alice.call("POST", afkPath)).toEqual({
    status: 409,
    body: { detail: "В сообществе нет канала AFK" },
  });
  const afk = channel("На двоих");
  const general = channel("Общий");
  expect(
    (
      await alice.call("PUT", `/api/communities/${id}/afk`, {
        channel_id: afk,
        timeout_minutes: 5,
      })
    ).status,
  ).toBe(204);
  expect(await alice.call("POST", afkPath)).toEqual({
    status: 409,
    body: { detail: "Вы не в голосовом канале" },
  });
  await reportJoined(base, { userId: alice.id, channelId: general });
  expect((await alice.call("POST", afkPath)).status).toBe(204);
  const [move] = await alice.heard("voice.move");
  expect(move.data).toEqual({
    community_id: id,
    channel_id: afk,
    channel_name: "На двоих",
    reason: "afk",
    by: null,
    by_id: null,
    from_channel_id: general,
    from_channel_name: "Общий",
  });
  await reportJoined(base, { userId: alice.id, channelId: afk });
  expect(await alice.call("POST", afkPath)).toEqual({
    status: 409,
    body: { detail: "Вы уже в канале AFK" },
  });
  alice.close();
});

test.describe("the profile and its handle", () => {
  test("a new account's handle is given automatically; the first change is free, the next waits a week", async ({
    request,
  }) => {
    const registered = await request.post(`${base}/api/auth/register`, {
      headers: version,
      data: {
        email: "Vera.Two@pelk.test",
        password: "long-enough",
        display_name: "Вера Два",
      },
    });
    const { token, user } = await registered.json();
    expect(user).toMatchObject({
      handle: "vera.two",
      handle_auto: true,
      handle_next_change_at: null,
    });
    const headers = { ...version, Authorization: `Bearer ${token}` };
    const change = async (data: unknown) => {
      const answer = await request.patch(`${base}/api/auth/me`, {
        headers,
        data,
      });
      return { status: answer.status(), body: await answer.json() };
    };
    const first = await change({ handle: "@Vera_2 ", about: "  привет " });
    expect(first.status).toBe(200);
    expect(first.body).toMatchObject({
      handle: "vera_2",
      handle_auto: false,
      about: "привет",
    });
    expect(Date.parse(first.body.handle_next_change_at)).toBeGreaterThan(
      Date.now() + 6 * 86_400_000,
    );
    const second = await change({ handle: "vera_3" });
    expect(second.status).toBe(409);
    expect(second.body.detail).toMatch(/^Ник меняют не чаще раза в 7 дней/);
  });

  const refusals: [
    name: string,
    body: unknown,
    status: number,
    detail: string,
  ][] = [
    ["a taken handle", { handle: "boris" }, 409, "Этот ник занят"],
    [
      "a handle with other letters",
      { handle: "алиса" },
      422,
      "Ник: латиница, цифры, «_» и «.», от 2 до 32 знаков",
    ],
    [
      "a name of 33 characters",
      { display_name: "я".repeat(33) },
      422,
      "Имя: не длиннее 32 символов",
    ],
    [
      "an about of 191 characters",
      { about: "я".repeat(191) },
      422,
      "О себе: не длиннее 190 символов",
    ],
    [
      "a colour that is not #rrggbb",
      { banner_color: "red" },
      422,
      "Фон карточки: неверный формат",
    ],
    [
      "a policy the client does not offer",
      { dm_policy: "nobody" },
      422,
      "Кто может писать: одно из: everyone, communities, friends",
    ],
  ];
  for (const [name, data, status, detail] of refusals) {
    test(`${name} is refused: ${status}`, async ({ request }) => {
      const alice = await connectAs(request, base, seeded.alice);
      expect(await alice.call("PATCH", "/api/auth/me", data)).toEqual({
        status,
        body: { detail },
      });
      alice.close();
    });
  }

  test("handle checks answer availability with the reason", async ({
    request,
  }) => {
    const alice = await connectAs(request, base, seeded.alice);
    const check = async (handle: string) =>
      (await alice.call("GET", `/api/handles/${encodeURIComponent(handle)}`))
        .body;
    expect(await check("alice")).toEqual({ available: true, reason: null });
    expect(await check("boris")).toEqual({
      available: false,
      reason: "Этот ник занят",
    });
    expect(await check("new.one")).toEqual({ available: true, reason: null });
    // A released handle is kept from everyone else for a while.
    expect(
      (await alice.call("PATCH", "/api/auth/me", { handle: "alice2" })).status,
    ).toBe(200);
    const boris = await connectAs(request, base, seeded.boris);
    expect((await boris.call("GET", "/api/handles/alice")).body).toEqual({
      available: false,
      reason: "Этот ник занят",
    });
    alice.close();
    boris.close();
  });

  test("privacy settings decide who may write and ask", async ({ request }) => {
    const vera = await connectAs(request, base, seeded.vera);
    const boris = await connectAs(request, base, seeded.boris);
    expect(
      (
        await vera.call("PATCH", "/api/auth/me", {
          dm_policy: "friends",
          friend_policy: "nobody",
        })
      ).body,
    ).toMatchObject({ dm_policy: "friends", friend_policy: "nobody" });
    expect(await boris.call("POST", "/api/dms", { user_id: vera.id })).toEqual({
      status: 403,
      body: { detail: "Этот человек принимает сообщения только от друзей" },
    });
    expect(
      await boris.call("POST", "/api/friends", { user_id: vera.id }),
    ).toEqual({
      status: 403,
      body: { detail: "Этот человек не принимает заявки" },
    });
    vera.close();
    boris.close();
  });
});

test("a lag vote counts the room; more than half moves it to the next media server", async ({
  request,
}) => {
  const alice = await connectAs(request, base, seeded.alice);
  const vera = await connectAs(request, base, seeded.vera);
  const { id, channel } = await club(request, alice.headers);
  const general = channel("Общий");
  const lag = `/api/channels/${general}/voice/lag`;
  const report = { rtt_ms: 420, loss_pct: 12.5, in_loss_pct: 3 };
  expect(await alice.call("POST", lag, report)).toEqual({
    status: 409,
    body: { detail: "Вы не в этом канале" },
  });
  await reportJoined(base, { userId: alice.id, channelId: general });
  await reportJoined(base, { userId: vera.id, channelId: general });
  expect(await alice.call("POST", lag, { ...report, loss_pct: 101 })).toEqual({
    status: 422,
    body: { detail: "Потери: число от 0 до 100" },
  });
  expect(await alice.call("POST", lag, report)).toEqual({
    status: 200,
    body: { moved_to: null, votes: 1, needed: 2, can_move: true },
  });
  const [offer] = await vera.heard("voice.lag");
  expect(offer.data).toEqual({
    community_id: id,
    channel_id: general,
    votes: 1,
    needed: 2,
  });
  expect(await vera.call("POST", lag, report)).toEqual({
    status: 200,
    body: { moved_to: mediaUrls[1], votes: 2, needed: 2, can_move: true },
  });
  for (const who of [alice, vera]) {
    const [relocate] = await who.heard("voice.relocate");
    expect(relocate.data).toEqual({
      community_id: id,
      channel_id: general,
      reason: "lag",
    });
  }
  const grant = await alice.call("POST", `/api/channels/${general}/voice`);
  expect(grant.body.url).toBe(mediaUrls[1]);
  alice.close();
  vera.close();
});
