import { expect, test } from "@playwright/test";
import { TokenVerifier } from "livekit-server-sdk";
import { DEV_MEDIA_KEY, DEV_MEDIA_SECRET } from "../../dev/media/devKeys.mjs";
import { mediaUrls, serviceUrls } from "./env";
import { reportJoined } from "./mediaReports";
import { channelId, resetServices, seeded } from "./serviceControl";
import { connectAs } from "./socketClient";
import { DEAD_NODE_URL } from "../../dev/service/routes/voiceNodes.mjs";

// Whisper grants and a channel's media servers on the development service: whisperers get
// rooms under an identity of their own that never counts as someone in the room, and a
// channel can be moved to a server that answers, once in a while.

const [base] = serviceUrls;

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});

const verify = (token: string) =>
  new TokenVerifier(DEV_MEDIA_KEY, DEV_MEDIA_SECRET).verify(token);

test("a whisper grant names rooms with whisper identities; a role lists its holders as listeners; bad targets are refused", async ({
  request,
}) => {
  const [alice, vera] = await Promise.all(
    [seeded.alice, seeded.vera].map((who) => connectAs(request, base, who)),
  );
  try {
    const general = await channelId(request, base, alice.headers, "Общий");
    const [club] = (await alice.call("GET", "/api/communities")).body;
    const whisper = `/api/communities/${club.id}/whisper`;
    const detail = (await alice.call("GET", `/api/communities/${club.id}`))
      .body;
    const memberRole = detail.roles.find(
      (r: { system: string | null }) => r.system === "member",
    ).id;
    // Whispers go to made roles only: Vera is given one.
    const listeners = (
      await alice.call("POST", `/api/communities/${club.id}/roles`, {
        name: "Слушатели",
        color: "teal",
        permissions: 0,
        hoist: false,
      })
    ).body.id as string;
    await alice.call(
      "PUT",
      `/api/communities/${club.id}/members/${vera.id}/roles`,
      { role_ids: [memberRole, listeners] },
    );

    const toChannel = await alice.call("POST", whisper, {
      channel_id: general,
    });
    expect(toChannel.body).toEqual({
      url: mediaUrls[0],
      rooms: [{ room: general, token: expect.any(String), url: mediaUrls[0] }],
    });
    expect(await verify(toChannel.body.rooms[0].token)).toMatchObject({
      sub: `whisper:${alice.id}`,
      video: { room: general, canPublish: true, canSubscribe: false },
    });

    // Vera holds the made role and sits in a room.
    await reportJoined(base, { userId: vera.id, channelId: general });
    const toRole = await alice.call("POST", whisper, { role_id: listeners });
    expect(toRole.body.rooms).toEqual([
      {
        room: general,
        token: expect.any(String),
        url: mediaUrls[0],
        listeners: [vera.id],
      },
    ]);

    for (const [who, body, status] of [
      [alice, {}, 422],
      [alice, { channel_id: general, role_id: listeners }, 422],
      [alice, { role_id: general }, 404],
      [vera, { channel_id: general }, 403],
    ] as const)
      expect((await who.call("POST", whisper, body)).status).toBe(status);
  } finally {
    [alice, vera].forEach((who) => who.close());
  }
});

test("a whisperer reported in a room is not seated there", async ({
  request,
}) => {
  const alice = await connectAs(request, base, seeded.alice);
  try {
    const general = await channelId(request, base, alice.headers, "Общий");
    await reportJoined(base, {
      userId: `whisper:${alice.id}`,
      channelId: general,
    });
    const [club] = (await alice.call("GET", "/api/communities")).body;
    const detail = (await alice.call("GET", `/api/communities/${club.id}`))
      .body;
    expect(
      detail.channels.find((c: { id: string }) => c.id === general).voice,
    ).toEqual([]);
  } finally {
    alice.close();
  }
});

test("the nodes list both servers and a dead one; a moderator moves the channel once per cooldown, a member may not", async ({
  request,
}) => {
  const [boris, vera] = await Promise.all(
    [seeded.boris, seeded.vera].map((who) => connectAs(request, base, who)),
  );
  try {
    const general = await channelId(request, base, boris.headers, "Общий");
    await reportJoined(base, { userId: vera.id, channelId: general });
    const nodesPath = `/api/channels/${general}/voice/nodes`;
    const nodePath = `/api/channels/${general}/voice/node`;
    expect((await boris.call("GET", nodesPath)).body).toEqual({
      nodes: [
        { name: "voice", url: mediaUrls[0], current: true, available: true },
        { name: "voice-2", url: mediaUrls[1], current: false, available: true },
        {
          name: "voice-3",
          url: DEAD_NODE_URL,
          current: false,
          available: false,
        },
      ].map((n) => ({
        ...n,
        location: null,
        reason: n.available ? null : "down",
      })),
      can_switch: true,
      cooldown: 0,
      votes: 0,
      needed: 1,
      voted: false,
    });
    expect((await vera.call("GET", nodesPath)).body.can_switch).toBe(false);

    for (const [who, node, status] of [
      [vera, "voice-2", 403],
      [boris, "voice", 409],
      [boris, "voice-3", 409],
      [boris, "constructor", 404],
    ] as const)
      expect((await who.call("POST", nodePath, { node })).status).toBe(status);

    expect(
      (await boris.call("POST", nodePath, { node: "voice-2" })).status,
    ).toBe(204);
    const [relocate] = await vera.heard("voice.relocate");
    expect(relocate.data).toEqual({
      community_id: expect.any(String),
      channel_id: general,
      reason: "manual",
    });
    const grant = await vera.call("POST", `/api/channels/${general}/voice`);
    expect(grant.body.url).toBe(mediaUrls[1]);
    const after = (await boris.call("GET", nodesPath)).body;
    expect(after.nodes[1].current).toBe(true);
    expect(after.cooldown).toBeGreaterThan(50);
    expect((await boris.call("POST", nodePath, { node: "voice" })).status).toBe(
      429,
    );
  } finally {
    boris.close();
    vera.close();
  }
});
