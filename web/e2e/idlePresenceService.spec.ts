import { expect } from "@playwright/test";
import { serviceTest as test, type ServiceClient } from "./serviceTest";
import { seeded } from "./serviceControl";

// Idleness in the development service: an online person whose every connection reports idle
// looks away to others until a connection is active again, unless they turned automatic
// away off; an activity past its end is no longer shown.

async function presenceInClub(viewer: ServiceClient, userId: string) {
  const [club] = (await viewer.call("GET", "/api/communities")).body;
  const detail = (await viewer.call("GET", `/api/communities/${club.id}`)).body;
  return detail.presence.find((p: { user_id: string }) => p.user_id === userId);
}

test("idle on every connection shows away to others until one is active again", async ({
  client,
}) => {
  const alice = await client(seeded.alice);
  const vera = await client(seeded.vera);
  const second = await client(seeded.vera);
  const seen = async () => (await presenceInClub(alice, vera.id)).presence;

  vera.socket.send("idle 700");
  // The other connection is still in use.
  await expect.poll(seen).toBe("online");
  second.socket.send("idle 650");
  await expect.poll(seen).toBe("away");
  const since = Date.parse(
    (await presenceInClub(alice, vera.id)).presence_since,
  );
  // Idleness began when the most recently used connection was last touched.
  expect(Math.abs(Date.now() - 650_000 - since)).toBeLessThan(30_000);
  await expect
    .poll(() =>
      alice.events.some(
        (e) =>
          e.type === "presence" &&
          e.data.user_id === vera.id &&
          e.data.presence === "away",
      ),
    )
    .toBe(true);

  second.socket.send("active");
  await expect.poll(seen).toBe("online");
});

test("idleness changes nothing for someone who chose a status or turned automatic away off", async ({
  client,
}) => {
  const alice = await client(seeded.alice);
  const vera = await client(seeded.vera);
  const seen = async () => (await presenceInClub(alice, vera.id)).presence;

  await vera.call("PUT", "/api/auth/me/presence", { status: "dnd" });
  vera.socket.send("idle 700");
  await expect.poll(seen).toBe("dnd");

  await vera.call("PUT", "/api/auth/me/presence", {
    status: "online",
    auto_away: false,
  });
  await expect.poll(seen).toBe("online");
});

test("an activity past its end is no longer shown to others", async ({
  client,
}) => {
  const alice = await client(seeded.alice);
  const vera = await client(seeded.vera);
  const until = new Date(Date.now() + 1500).toISOString();
  await vera.call("PUT", "/api/auth/me/presence", {
    activity: { text: "на минутку", icon: null, until },
  });
  expect((await presenceInClub(alice, vera.id)).activity).toMatchObject({
    text: "на минутку",
  });
  await expect
    .poll(async () => (await presenceInClub(alice, vera.id)).activity, {
      timeout: 5000,
    })
    .toBeNull();
});
