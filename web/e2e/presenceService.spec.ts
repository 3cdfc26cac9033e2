import { expect } from "@playwright/test";
import { serviceTest as test, type ServiceClient } from "./serviceTest";
import { seeded } from "./serviceControl";

// The development service's presence follows the realtime connections: a person's first
// socket brings them online for co-members and friends, their last one takes them offline,
// and an invisible person stays offline to others.

type Client = ServiceClient;

/** The presence events someone heard about a person, as {presence, community}. */
const heardOf = (listener: Client, userId: string) =>
  listener.events
    .filter((e) => e.type === "presence" && e.data.user_id === userId)
    .map((e) => ({
      presence: e.data.presence,
      community: e.data.community_id ?? null,
    }));

async function presenceInClub(viewer: Client, userId: string) {
  const [club] = (await viewer.call("GET", "/api/communities")).body;
  const detail = (await viewer.call("GET", `/api/communities/${club.id}`)).body;
  return detail.presence.find((p: { user_id: string }) => p.user_id === userId);
}

test("the first connection brings a person online, the last one takes them offline", async ({
  client,
}) => {
  const alice = await client(seeded.alice);
  const gleb = await client(seeded.gleb);
  const [club] = (await alice.call("GET", "/api/communities")).body;

  // Gleb shares no community with Vera; they become friends over her first connection.
  const vera = await client(seeded.vera);
  await expect
    .poll(() => heardOf(alice, vera.id))
    .toEqual([{ presence: "online", community: club.id }]);
  expect(heardOf(gleb, vera.id)).toEqual([]);
  await gleb.call("POST", "/api/friends", { user_id: vera.id });
  await vera.call("POST", `/api/friends/${gleb.id}/accept`);

  // A second connection and the end of the first change nothing for others.
  const again = await client(seeded.vera);
  vera.close();
  await expect.poll(() => vera.closeCode()).not.toBeNull();
  expect(await presenceInClub(alice, again.id)).toMatchObject({
    presence: "online",
    online: true,
  });

  again.close();
  await expect
    .poll(() => heardOf(alice, vera.id))
    .toEqual([
      { presence: "online", community: club.id },
      { presence: "offline", community: club.id },
    ]);
  // A friend hears it without a community: that is how a friend's presence reads.
  await expect
    .poll(() => heardOf(gleb, vera.id))
    .toEqual([{ presence: "offline", community: null }]);
  expect(await presenceInClub(alice, vera.id)).toMatchObject({
    presence: "offline",
    online: false,
  });
});

test("an invisible person comes and goes without anyone seeing it", async ({
  client,
}) => {
  const alice = await client(seeded.alice);
  const vera = await client(seeded.vera);
  await vera.call("PUT", "/api/auth/me/presence", { status: "invisible" });
  await expect
    .poll(() => heardOf(alice, vera.id).at(-1)?.presence)
    .toBe("offline");
  const heard = heardOf(alice, vera.id).length;

  vera.close();
  const back = await client(seeded.vera);
  // Her activity is hers alone while she is invisible.
  await back.call("PUT", "/api/auth/me/presence", {
    activity: { text: "тихо", icon: null, until: null },
  });
  back.close();
  await expect.poll(() => back.closeCode()).not.toBeNull();
  await client(seeded.vera);

  expect(await presenceInClub(alice, vera.id)).toMatchObject({
    presence: "offline",
    online: false,
    activity: null,
  });
  expect(heardOf(alice, vera.id)).toHaveLength(heard);
});
