import { expect, test } from "@playwright/test";
import { serviceUrls } from "./env";
import { resetServices, seeded } from "./serviceControl";
import { connectAs } from "./socketClient";

// The editor's question before saving: how many of those called cannot see the voice channel.

const [A] = serviceUrls;
test.beforeEach(async ({ request }) => resetServices(request));

test("reach counts the invited who cannot see the channel, and only for a voice channel of the community", async ({
  request,
}) => {
  const alice = await connectAs(request, A, seeded.alice);
  const {
    body: [club],
  } = await alice.call("GET", "/api/communities");
  const { body: detail } = await alice.call(
    "GET",
    `/api/communities/${club.id}`,
  );
  const byName = (name: string) =>
    detail.channels.find((c: { name: string }) => c.name === name).id as string;
  const general = byName("Общий");
  const member = detail.roles.find(
    (r: { system: string | null }) => r.system === "member",
  );
  expect(
    (
      await alice.call("PUT", `/api/channels/${general}/access`, {
        rules: [{ role_id: member.id, level: "hidden" }],
      })
    ).status,
  ).toBe(204);

  const reach = (invite: unknown, channel_id: string) =>
    alice.call("POST", `/api/communities/${club.id}/events/reach`, {
      invite,
      channel_id,
    });
  const everyone = { all: true, roles: [], users: [] };
  const blind = await reach(everyone, general);
  expect(blind.status).toBe(200);
  expect(blind.body.blind).toBeGreaterThan(0);
  expect(
    (await reach({ all: false, roles: [], users: [alice.id] }, general)).body,
  ).toEqual({
    blind: 0,
  });
  expect((await reach(everyone, byName("общий-чат"))).status).toBe(422);
  expect((await reach({ all: "yes" }, general)).status).toBe(422);
  // An open socket would keep Alice connected (never idle, never offline) for later tests.
  alice.close();
});
