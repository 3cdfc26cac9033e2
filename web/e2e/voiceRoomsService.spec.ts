import { expect, test } from "@playwright/test";
import { TokenVerifier } from "livekit-server-sdk";
import { DEV_MEDIA_KEY, DEV_MEDIA_SECRET } from "../../dev/media/devKeys.mjs";
import { mediaUrls, serviceUrls } from "./env";
import { reportForged, reportJoined, reportLeft } from "./mediaReports";
import { resetServices, seeded } from "./serviceControl";
import { connectAs } from "./socketClient";

// The development service's voice rooms: a grant is a signed room token for a media server,
// and who sits in a room is what the media servers report.

const [base] = serviceUrls;
const vera = { email: "vera@pelk.test", password: "vera-pass-1" };

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});

async function channels(
  request: Parameters<typeof connectAs>[0],
  headers: Record<string, string>,
) {
  const [club] = await (
    await request.get(`${base}/api/communities`, { headers })
  ).json();
  const detailUrl = `${base}/api/communities/${club.id}`;
  const detail = await (await request.get(detailUrl, { headers })).json();
  const byName = (name: string) =>
    detail.channels.find((c: { name: string }) => c.name === name).id;
  const occupants = async (id: string) =>
    (await (await request.get(detailUrl, { headers })).json()).channels.find(
      (c: { id: string }) => c.id === id,
    ).voice;
  return { byName, occupants };
}

test("a grant is a signed token for the channel's room on the current media server", async ({
  request,
}) => {
  const alice = await connectAs(request, base, seeded.alice);
  try {
    const { byName } = await channels(request, alice.headers);
    const general = byName("Общий");
    const answer = await request.post(`${base}/api/channels/${general}/voice`, {
      headers: alice.headers,
    });
    expect(answer.status()).toBe(200);
    const grant = await answer.json();
    expect(grant.url).toBe(mediaUrls[0]);
    expect(grant.urls).toEqual([...mediaUrls]);
    const claims = await new TokenVerifier(
      DEV_MEDIA_KEY,
      DEV_MEDIA_SECRET,
    ).verify(grant.token);
    expect(claims).toMatchObject({
      sub: alice.id,
      name: "Алиса",
      video: {
        roomJoin: true,
        room: general,
        canPublish: true,
        canSubscribe: true,
      },
    });
    await expect(
      new TokenVerifier(
        DEV_MEDIA_KEY,
        "another-secret-of-enough-length-000",
      ).verify(grant.token),
    ).rejects.toThrow();
  } finally {
    alice.close();
  }
});

test("occupancy follows the media server's reports; a report about an older participant or with a bad signature changes nothing", async ({
  request,
}) => {
  const alice = await connectAs(request, base, seeded.alice);
  const watcher = await connectAs(request, base, vera);
  try {
    const { byName, occupants } = await channels(request, alice.headers);
    const [general, duo] = [byName("Общий"), byName("На двоих")];
    const voiceEvents = () =>
      watcher.events
        .filter((e) => e.type.startsWith("voice."))
        .map((e) => [e.type, e.data.channel_id, e.data.name]);

    // A grant alone is not entering.
    await request.post(`${base}/api/channels/${general}/voice`, {
      headers: alice.headers,
    });
    expect(await occupants(general)).toEqual([]);

    expect(
      await reportForged(base, { userId: alice.id, channelId: general }),
    ).toEqual([expect.stringContaining("answered 401")]);
    expect(await occupants(general)).toEqual([]);

    const first = await reportJoined(base, {
      userId: alice.id,
      channelId: general,
    });
    await expect.poll(voiceEvents).toEqual([
      ["voice.connecting", general, "Алиса"],
      ["voice.joined", general, "Алиса"],
    ]);
    expect(await occupants(general)).toEqual([
      { user_id: alice.id, name: "Алиса" },
    ]);

    // She rejoined (a new participant); the old one's departure arrives late.
    const second = await reportJoined(base, {
      userId: alice.id,
      channelId: general,
    });
    await reportLeft(base, first);
    expect(await occupants(general)).toEqual([
      { user_id: alice.id, name: "Алиса" },
    ]);

    // Entering another ordinary room leaves the first.
    watcher.events.length = 0;
    const inDuo = await reportJoined(base, {
      userId: alice.id,
      channelId: duo,
    });
    await reportLeft(base, second);
    await reportLeft(base, inDuo);
    await expect
      .poll(() => voiceEvents().map(([type, channel]) => [type, channel]))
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

test("a report about a channel that is not a voice channel or a stranger seats nobody", async ({
  request,
}) => {
  const alice = await connectAs(request, base, seeded.alice);
  try {
    const { byName, occupants } = await channels(request, alice.headers);
    const general = byName("Общий");
    for (const seat of [
      { userId: alice.id, channelId: byName("общий-чат") },
      { userId: alice.id, channelId: "not-a-channel" },
      { userId: "not-a-user", channelId: general },
    ])
      await reportJoined(base, seat);
    expect(await occupants(general)).toEqual([]);
  } finally {
    alice.close();
  }
});
