import { expect, test } from "@playwright/test";
import { serviceUrls } from "./env";
import { resetServices, seeded } from "./serviceControl";
import { connectAs } from "./socketClient";

// The development service's voice rooms: a token puts the user into the room, members hear
// it, the detail lists the occupant, and a reported leave takes them out again.

const [base] = serviceUrls;
const vera = { email: "vera@pelk.test", password: "vera-pass-1" };

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});

test("a voice token enters the room; moving and leaving are heard by members", async ({
  request,
}) => {
  const alice = await connectAs(request, base, seeded.alice);
  const watcher = await connectAs(request, base, vera);
  try {
    const [club] = await (
      await request.get(`${base}/api/communities`, { headers: alice.headers })
    ).json();
    const detailUrl = `${base}/api/communities/${club.id}`;
    const detail = await (
      await request.get(detailUrl, { headers: alice.headers })
    ).json();
    const byName = (name: string) =>
      detail.channels.find((c: { name: string }) => c.name === name).id;
    const [general, duo] = [byName("Общий"), byName("На двоих")];
    const token = (id: string) =>
      request.post(`${base}/api/channels/${id}/voice`, {
        headers: alice.headers,
      });

    expect((await token(general)).status()).toBe(200);
    // A failover refresh for the same room is not a second entry.
    expect((await token(general)).status()).toBe(200);
    await expect
      .poll(() =>
        watcher.events
          .filter((e) => e.type.startsWith("voice."))
          .map((e) => [e.type, e.data.channel_id, e.data.user_id, e.data.name]),
      )
      .toEqual([
        ["voice.connecting", general, alice.id, "Алиса"],
        ["voice.joined", general, alice.id, "Алиса"],
      ]);
    const listed = await (
      await request.get(detailUrl, { headers: watcher.headers })
    ).json();
    expect(
      listed.channels.find((c: { id: string }) => c.id === general).voice,
    ).toEqual([{ user_id: alice.id, name: "Алиса" }]);

    watcher.events.length = 0;
    expect((await token(duo)).status()).toBe(200);
    const left = await request.post(`${base}/__control/voice-left`, {
      data: { user_id: alice.id },
    });
    expect(left.status()).toBe(204);
    await expect
      .poll(() =>
        watcher.events
          .filter((e) => e.type.startsWith("voice."))
          .map((e) => [e.type, e.data.channel_id]),
      )
      .toEqual([
        ["voice.left", general],
        ["voice.connecting", duo],
        ["voice.joined", duo],
        ["voice.left", duo],
      ]);
  } finally {
    alice.close();
    watcher.close();
  }
});
