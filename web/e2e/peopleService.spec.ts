import { expect } from "@playwright/test";
import { BADGE_COLOR_NAMES } from "../kit/badges/badgeColors";
import { BADGE_ICONS } from "../kit/badges/badgeGlyphs";
import { serviceUrls } from "./env";
import { reportJoined, reportLeft } from "./mediaReports";
import { club } from "./serviceClub";
import { seeded } from "./serviceControl";
import { serviceTest as test, type ServiceClient } from "./serviceTest";
import {
  BADGE_COLOR_NAMES as SERVICE_COLORS,
  BADGE_ICON_NAMES as SERVICE_ICONS,
} from "../../dev/service/routes/badges.mjs";

// The development service moving people: gathering into a channel or a party, a moderator's
// hand on someone's voice, splitting a room into teams and back, and community badges.

const [base] = serviceUrls;

const seat = (userId: string, channelId: string) =>
  reportJoined(base, { userId, channelId });

const moveOf = (client: ServiceClient) =>
  client.events.filter((e) => e.type === "voice.move").map((e) => e.data);

test("gathering moves whom the caller may move and calls the rest", async ({
  client,
}) => {
  const alice = await client(seeded.alice);
  const boris = await client(seeded.boris);
  const vera = await client(seeded.vera);
  const c = await club(alice);
  const general = c.channel("Общий");
  const pair = c.channel("На двоих");
  await seat(vera.id, general);
  await seat(boris.id, general);

  const byOwner = await alice.call("POST", `/api/channels/${pair}/gather`, {
    user_ids: [vera.id, boris.id, alice.id],
  });
  expect(byOwner).toEqual({
    status: 200,
    body: expect.objectContaining({
      moved: [vera.id, boris.id],
      invited: [],
    }),
  });
  const [move] = await vera.heard("voice.move");
  expect(move.data).toMatchObject({
    channel_id: pair,
    by: "Алиса",
    by_id: alice.id,
    from_channel_id: general,
  });

  // Вера may not move anyone: Борис (still in "Общий") is called, once in half a minute.
  const byMember = await vera.call("POST", `/api/channels/${pair}/gather`, {
    user_ids: [boris.id, c.extra],
  });
  expect(byMember.body).toMatchObject({
    moved: [],
    invited: [boris.id],
    offline: [c.extra],
  });
  const [invite] = await boris.heard("party.invite");
  expect(invite.data).toMatchObject({ channel_id: pair, by: "Вера" });
  const again = await vera.call("POST", `/api/channels/${pair}/gather`, {
    user_ids: [boris.id],
  });
  expect(again.body).toMatchObject({ invited: [], recent: [boris.id] });
  expect(moveOf(boris)).toHaveLength(1);
});

test("a full channel takes only as many as it has places; a move into it is 423", async ({
  client,
}) => {
  const alice = await client(seeded.alice);
  const boris = await client(seeded.boris);
  const vera = await client(seeded.vera);
  const c = await club(alice);
  const general = c.channel("Общий");
  const pair = c.channel("На двоих");
  for (const id of [vera.id, boris.id, c.extra]) await seat(id, general);

  const gathered = await alice.call("POST", `/api/channels/${pair}/gather`, {
    user_ids: [vera.id, boris.id, c.extra],
  });
  expect(gathered.body).toMatchObject({
    moved: [vera.id, boris.id],
    full: [c.extra],
  });

  await seat(vera.id, pair);
  await seat(boris.id, pair);
  const move = await alice.call(
    "POST",
    `/api/communities/${c.id}/members/${c.extra}/voice`,
    { action: "move", channel_id: pair },
  );
  expect(move).toEqual({ status: 423, body: { detail: "В канале нет мест" } });
});

test("voice moderation takes its right and a higher rank, and mute is member state", async ({
  client,
}) => {
  const alice = await client(seeded.alice);
  const boris = await client(seeded.boris);
  const vera = await client(seeded.vera);
  const c = await club(alice);
  const general = c.channel("Общий");
  await seat(vera.id, general);
  await seat(boris.id, general);
  const voice = (who: ServiceClient, target: string, action: string) =>
    who.call("POST", `/api/communities/${c.id}/members/${target}/voice`, {
      action,
      channel_id: null,
    });

  for (const action of ["mute", "move", "disconnect"])
    expect((await voice(vera, boris.id, action)).status).toBe(403);
  expect((await voice(boris, alice.id, "mute")).body).toEqual({
    detail: "Можно только с теми, кто младше вас по роли",
  });

  expect((await voice(boris, vera.id, "mute")).status).toBe(204);
  const updated = await alice.heard("member.updated");
  expect(updated.at(-1)?.data).toMatchObject({
    user: { id: vera.id },
    voice_muted: true,
  });
  const grant = await vera.call("POST", `/api/channels/${general}/voice`);
  const claims = JSON.parse(
    Buffer.from(grant.body.token.split(".")[1], "base64url").toString(),
  );
  expect(claims.video.canPublish).toBe(false);

  expect((await voice(boris, vera.id, "disconnect")).status).toBe(204);
  const [gone] = await vera.heard("voice.disconnected");
  expect(gone.data).toMatchObject({ channel_id: general, by: "Борис" });
  expect((await c.occupants(general))?.map((o) => o.user_id)).toEqual([
    boris.id,
  ]);
  expect((await voice(boris, vera.id, "disconnect")).status).toBe(409);
});

test("a party is the caller's own channel and is deleted once its room empties", async ({
  client,
}) => {
  const alice = await client(seeded.alice);
  const vera = await client(seeded.vera);
  const c = await club(alice);
  await seat(vera.id, c.channel("Общий"));

  const created = await alice.call("POST", `/api/communities/${c.id}/party`);
  expect(created.body).toMatchObject({
    temporary: true,
    parent_id: null,
    created_by: alice.id,
  });
  const gathered = await alice.call(
    "POST",
    `/api/communities/${c.id}/party/gather`,
    { user_ids: [vera.id] },
  );
  expect(gathered.body).toMatchObject({
    moved: [vera.id],
    channel: { id: created.body.id },
  });

  const inParty = await seat(vera.id, created.body.id);
  expect(await c.occupants(c.channel("Общий"))).toEqual([]);
  await reportLeft(base, inParty);
  const [deleted] = await vera.heard("channel.deleted");
  expect(deleted.data).toEqual({ community_id: c.id, id: created.body.id });
  expect(await c.occupants(created.body.id)).toBeNull();
});

test("a split refuses a team that is not two lists of people in the room", async ({
  client,
}) => {
  const alice = await client(seeded.alice);
  const boris = await client(seeded.boris);
  const vera = await client(seeded.vera);
  const c = await club(alice);
  const general = c.channel("Общий");
  await seat(vera.id, general);
  await seat(boris.id, general);
  const team = (name: string, ids: string[]) => ({ name, user_ids: ids });
  const cases: [string, unknown[], string][] = [
    [
      "one person in both",
      [team("A", [vera.id]), team("B", [vera.id, boris.id])],
      "Команды: один человек попал в обе команды",
    ],
    [
      "an empty team",
      [team("A", [vera.id, boris.id]), team("B", [])],
      "Команды: в каждой команде нужен хоть кто-то",
    ],
    [
      "someone not in the room",
      [team("A", [vera.id]), team("B", [alice.id])],
      "Команды: делить можно только тех, кто в канале",
    ],
    [
      "a name over 32 characters",
      [team("🙂".repeat(33), [vera.id]), team("B", [boris.id])],
      "Команды: название не длиннее 32 символов",
    ],
  ];
  for (const [what, teams, detail] of cases)
    expect(
      await alice.call("POST", `/api/channels/${general}/split`, { teams }),
      what,
    ).toEqual({ status: 422, body: { detail } });
  expect(
    (
      await vera.call("POST", `/api/channels/${general}/split`, {
        teams: [team("A", [vera.id]), team("B", [boris.id])],
      })
    ).status,
  ).toBe(403);
});

test("a split makes two team channels under the room and regroup brings everyone back", async ({
  client,
}) => {
  const alice = await client(seeded.alice);
  const boris = await client(seeded.boris);
  const vera = await client(seeded.vera);
  const c = await club(alice);
  const general = c.channel("Общий");
  await seat(vera.id, general);
  await seat(boris.id, general);
  const split = await alice.call("POST", `/api/channels/${general}/split`, {
    teams: [
      { name: " Синие ", user_ids: [vera.id] },
      { name: "Красные", user_ids: [boris.id] },
    ],
  });
  expect(split.body).toEqual({ moved: [vera.id, boris.id], invited: [] });
  const made = (await vera.heard("channel.created")).map((e) => e.data);
  expect(made).toEqual([
    expect.objectContaining({ name: "Синие", parent_id: general }),
    expect.objectContaining({ name: "Красные", parent_id: general }),
  ]);
  expect(moveOf(vera)[0]).toMatchObject({ channel_id: made[0].id });
  expect(moveOf(boris)[0]).toMatchObject({ channel_id: made[1].id });
  const seats = [await seat(vera.id, made[0].id as string)];
  seats.push(await seat(boris.id, made[1].id as string));

  const regroup = await alice.call(
    "POST",
    `/api/channels/${made[0].id}/regroup`,
  );
  expect(regroup.body).toMatchObject({ moved: [vera.id, boris.id] });
  expect(moveOf(vera)[1]).toMatchObject({ channel_id: general });
  for (const one of seats) await seat(one.userId, general);
  await expect
    .poll(async () =>
      (await vera.heard("channel.deleted")).map((e) => e.data.id),
    )
    .toEqual([made[0].id, made[1].id]);
  expect(
    (await alice.call("POST", `/api/channels/${general}/regroup`)).status,
  ).toBe(409);
});

test("badges are made, awarded and taken back by those with the right", async ({
  client,
}) => {
  expect(SERVICE_ICONS).toEqual(BADGE_ICONS);
  expect(SERVICE_COLORS).toEqual(BADGE_COLOR_NAMES);
  const boris = await client(seeded.boris);
  const vera = await client(seeded.vera);
  const c = await club(boris);
  const path = `/api/communities/${c.id}/badges`;
  const fields = {
    name: "Снайпер недели",
    description: "",
    icon: "crosshair",
    color: "red",
  };

  expect((await vera.call("POST", path, fields)).status).toBe(403);
  expect(await boris.call("POST", path, { ...fields, icon: "<svg>" })).toEqual({
    status: 422,
    body: { detail: expect.stringMatching(/^Значок: /) },
  });
  const made = await boris.call("POST", path, fields);
  expect(made.body).toMatchObject({
    ...fields,
    community_id: c.id,
    holders: [],
  });

  const holder = `/api/communities/${c.id}/members/${vera.id}/badges/${made.body.id}`;
  expect((await vera.call("PUT", holder)).status).toBe(403);
  expect((await boris.call("PUT", holder)).body.holders).toEqual([vera.id]);
  expect((await vera.call("GET", path)).body).toEqual([
    expect.objectContaining({ id: made.body.id, holders: [vera.id] }),
  ]);
  expect((await boris.call("DELETE", holder)).body.holders).toEqual([]);
  expect((await boris.call("DELETE", `${path}/${made.body.id}`)).status).toBe(
    204,
  );
  expect((await boris.call("GET", path)).body).toEqual([]);
});
