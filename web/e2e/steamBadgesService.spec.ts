import { expect, type APIRequestContext } from "@playwright/test";
import { serviceUrls } from "./env";
import { seeded } from "./serviceControl";
import { VERSION } from "./settingsPage";
import { throughSteam } from "./steamLink";
import { serviceTest as test, type ServiceClient } from "./serviceTest";

// The development service's linked Steam account (linking through Steam's page, taking the
// name or avatar from it, letting it go, showing it by the owner's choice) and the badge a
// user features next to their name.

const [base] = serviceUrls;

async function guest(request: APIRequestContext) {
  const answer = await request.post(`${base}/api/auth/guest`, {
    headers: VERSION,
    data: { invite_code: seeded.invite, display_name: "Гость" },
  });
  const { token } = await answer.json();
  return { ...VERSION, authorization: `Bearer ${token}` };
}

test("Steam linked by a signed-in user belongs to that account, and a second account cannot take it", async ({
  client,
  request,
}) => {
  const alice = await client(seeded.alice);
  const vera = await client(seeded.vera);
  expect(await throughSteam(request, alice.headers)).toMatchObject({
    status: "done",
  });
  const { body: me } = await alice.call("GET", "/api/auth/me");
  expect(me.steam).toEqual({
    steam_id: expect.stringMatching(/^\d{17}$/),
    name: "Игрок Steam",
    avatar_url: expect.stringContaining("/api/pictures/"),
  });
  expect(me.is_guest).toBe(false);

  // Signing in through Steam now opens Алиса's account, not a new one.
  const signIn = await throughSteam(request);
  expect(signIn.session.user.id).toBe(alice.id);

  expect(await throughSteam(request, vera.headers)).toEqual({
    status: "failed",
    error: "Этот Steam уже привязан к другому аккаунту",
  });
  expect((await vera.call("GET", "/api/auth/me")).body.steam).toBeNull();
});

test("the name or the avatar is taken from the linked Steam, one at a time", async ({
  client,
  request,
}) => {
  const alice = await client(seeded.alice);
  const from = (body: unknown) =>
    alice.call("POST", "/api/auth/steam/from", body);
  expect(await from({ name: true })).toEqual({
    status: 409,
    body: { detail: "Steam не привязан" },
  });
  await throughSteam(request, alice.headers);

  const refused: [string, unknown][] = [
    ["nothing asked", {}],
    ["both at once", { name: true, avatar: true }],
    ["false for the only one", { avatar: false }],
  ];
  for (const [what, body] of refused)
    expect(await from(body), what).toEqual({
      status: 422,
      body: { detail: "Из Steam берут что-то одно: ник или аватар" },
    });
  expect(await from({ name: "да" })).toMatchObject({ status: 422 });

  const named = await from({ name: true });
  expect(named.body.display_name).toBe("Игрок Steam");
  const pictured = await from({ avatar: true });
  expect(pictured.body.avatar_url).toBe(pictured.body.steam.avatar_url);
  const picture = await request.get(pictured.body.avatar_url);
  expect(picture.headers()["content-type"]).toBe("image/gif");
});

test("Steam is let go only by an account that can still sign in by e-mail", async ({
  client,
  request,
}) => {
  const alice = await client(seeded.alice);
  expect((await alice.call("DELETE", "/api/auth/steam")).status).toBe(409);
  await throughSteam(request, alice.headers);
  const unlinked = await alice.call("DELETE", "/api/auth/steam");
  expect(unlinked.status).toBe(200);
  expect(unlinked.body.steam).toBeNull();

  // A guest who linked Steam has no other way in.
  const headers = await guest(request);
  await throughSteam(request, headers);
  const answer = await request.delete(`${base}/api/auth/steam`, { headers });
  expect(answer.status()).toBe(409);
  expect((await answer.json()).detail).toBe(
    "Отвязать Steam можно, когда привязан email: иначе войти будет нечем.",
  );
  const me = await (
    await request.get(`${base}/api/auth/me`, { headers })
  ).json();
  expect(me).toMatchObject({ is_guest: false, steam: { name: "Игрок Steam" } });
});

test("a profile shows the Steam account and the banner picture as their owner chose", async ({
  client,
  request,
}) => {
  const alice = await client(seeded.alice);
  const vera = await client(seeded.vera);
  await throughSteam(request, alice.headers);
  const card = async (viewer: ServiceClient) =>
    (await viewer.call("GET", `/api/users/${alice.id}/profile`)).body;

  const cases: [visibility: string, toVera: boolean, toFriend: boolean][] = [
    ["all", true, true],
    ["friends", false, true],
    ["none", false, false],
  ];
  for (const [visibility, toVera] of cases) {
    await alice.call("PATCH", "/api/auth/me", { steam_visibility: visibility });
    expect((await card(vera)).steam !== null, visibility).toBe(toVera);
    expect((await card(alice)).steam, `${visibility}, herself`).not.toBeNull();
  }
  await vera.call("POST", "/api/friends", { user_id: alice.id });
  await alice.call("POST", `/api/friends/${vera.id}/accept`);
  for (const [visibility, , toFriend] of cases) {
    await alice.call("PATCH", "/api/auth/me", { steam_visibility: visibility });
    expect((await card(vera)).steam !== null, visibility).toBe(toFriend);
  }

  const gif = Buffer.from(
    "474946383961010001000000002c00000000010001000002024401003b",
    "hex",
  );
  const put = await request.put(`${base}/api/auth/me/banner`, {
    headers: alice.headers,
    data: gif,
  });
  expect((await card(vera)).banner_url).toBe((await put.json()).banner_url);
});

test("a featured badge is one the user holds; it shows in their records until taken back", async ({
  client,
}) => {
  const alice = await client(seeded.alice);
  const vera = await client(seeded.vera);
  const [community] = (await alice.call("GET", "/api/communities")).body;
  const badges = `/api/communities/${community.id}/badges`;
  const make = async (name: string) =>
    (
      await alice.call("POST", badges, {
        name,
        description: "За дело",
        icon: "star",
        color: "amber",
      })
    ).body;
  const held = await make("Капитан");
  const other = await make("Снайпер");
  await alice.call(
    "PUT",
    `/api/communities/${community.id}/members/${vera.id}/badges/${held.id}`,
  );

  expect((await vera.call("GET", "/api/auth/me/badges")).body).toEqual([
    {
      id: held.id,
      name: "Капитан",
      description: "За дело",
      icon: "star",
      color: "amber",
      community_id: community.id,
      community_name: community.name,
    },
  ]);
  const feature = (badge_id: unknown) =>
    vera.call("PUT", "/api/auth/me/badge", { badge_id });
  expect(await feature(other.id)).toEqual({
    status: 404,
    body: { detail: "Такого бейджа у вас нет" },
  });
  expect((await feature(42)).status).toBe(422);
  expect((await feature(held.id)).body.badge).toMatchObject({
    id: held.id,
    name: "Капитан",
  });
  const card = await alice.call("GET", `/api/users/${vera.id}/profile`);
  expect(card.body.user.badge).toMatchObject({ id: held.id });
  await expect
    .poll(() =>
      alice.events.some(
        (e) =>
          e.type === "member.updated" &&
          (e.data as { user: { badge: { id: string } | null } }).user.badge
            ?.id === held.id,
      ),
    )
    .toBe(true);

  expect((await feature(null)).body.badge).toBeNull();
  await feature(held.id);
  await alice.call(
    "DELETE",
    `/api/communities/${community.id}/members/${vera.id}/badges/${held.id}`,
  );
  expect((await vera.call("GET", "/api/auth/me")).body.badge).toBeNull();
  expect((await vera.call("GET", "/api/auth/me/badges")).body).toEqual([]);
});
