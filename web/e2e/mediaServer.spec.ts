import { expect, test } from "@playwright/test";
import {
  DisconnectReason,
  SignalRequest,
  SignalResponse,
  WebhookEvent,
} from "@livekit/protocol";
import { AccessToken, RoomServiceClient } from "livekit-server-sdk";
import { createServer, type Server } from "node:http";
import WebSocket from "ws";
import { createGrantChecker } from "../../dev/media/grants.mjs";
import { createMediaServer } from "../../dev/media/server.mjs";

// The development media server on its own, driven by a raw signalling client: admission,
// the protocol's errors, and the others kept served whatever one client does.

const KEY = "test-key";
const SECRET = "test-secret-long-enough-for-hs256-000000";

async function token(
  grant: Record<string, unknown>,
  options: { identity?: string; ttl?: number | string; secret?: string } = {},
) {
  const at = new AccessToken(KEY, options.secret ?? SECRET, {
    identity: options.identity ?? "u1",
    name: "Тест",
    ttl: options.ttl ?? "1h",
  });
  at.addGrant({ roomJoin: true, room: "room-1", ...grant });
  return at.toJwt();
}

test("admission takes a signed, unexpired token that grants a room, and nothing else", async () => {
  const admit = createGrantChecker(KEY, SECRET);
  expect(await admit(await token({}))).toMatchObject({
    identity: "u1",
    name: "Тест",
    room: "room-1",
    canPublish: true,
    canSubscribe: true,
  });
  expect((await admit(await token({ canPublish: false }))).canPublish).toBe(
    false,
  );
  for (const [why, bad] of [
    ["another secret", await token({}, { secret: "x".repeat(40) })],
    ["expired", await token({}, { ttl: -60 })],
    ["no room", await token({ roomJoin: false })],
    ["not a token", "abc.def.ghi"],
    ["absent", null],
  ] as const)
    await expect(admit(bad), why).rejects.toThrow();
});

/** A media server with quick departures, reporting to a local collector. */
async function startServers() {
  const events: WebhookEvent[] = [];
  const collector: Server = createServer((req, res) => {
    let body = "";
    req.on("data", (chunk) => (body += chunk));
    req.on("end", () => {
      events.push(WebhookEvent.fromJsonString(body));
      res.end();
    });
  });
  await new Promise<void>((resolve) =>
    collector.listen(0, "127.0.0.1", resolve),
  );
  const hook = `http://127.0.0.1:${(collector.address() as { port: number }).port}/`;
  const media = createMediaServer({
    key: KEY,
    secret: SECRET,
    webhooks: [hook],
    departureMs: 300,
    emptyTimeoutMs: 300,
    log: () => {},
  });
  const port = await media.listen(0, "127.0.0.1");
  return {
    http: `http://127.0.0.1:${port}`,
    ws: `ws://127.0.0.1:${port}`,
    events,
    async stop() {
      await media.close();
      await new Promise((resolve) => collector.close(resolve));
    },
  };
}

/**
 * A raw signalling client: its frames decoded, the join answer first. Its token goes in the
 * query, as the browser's library sends it, or in the header, as native clients do.
 */
async function signal(
  base: string,
  identity: string,
  tokenIn: "query" | "header" = "query",
) {
  const jwt = await token({}, { identity });
  const ws =
    tokenIn === "query"
      ? new WebSocket(`${base}/rtc?access_token=${jwt}&auto_subscribe=1`)
      : new WebSocket(`${base}/rtc?auto_subscribe=1`, {
          headers: { Authorization: `Bearer ${jwt}` },
        });
  const frames: SignalResponse[] = [];
  ws.on("message", (data: Buffer) =>
    frames.push(SignalResponse.fromBinary(new Uint8Array(data))),
  );
  const closed = new Promise<number>((resolve) =>
    ws.on("close", (code) => resolve(code)),
  );
  await expect.poll(() => frames[0]?.message.case).toBe("join");
  const send = (message: SignalRequest["message"]) =>
    ws.send(new SignalRequest({ message }).toBinary());
  const pong = async () => {
    const before = frames.length;
    send({ case: "ping", value: BigInt(Date.now()) });
    await expect
      .poll(() => frames.slice(before).some((f) => f.message.case === "pong"))
      .toBe(true);
  };
  return { ws, frames, closed, send, pong };
}

test("plain HTTP: the probe answers, the check of a refused connection names the cause, with the token in the query or the header", async () => {
  const servers = await startServers();
  try {
    expect((await fetch(`${servers.http}/`)).status).toBe(200);
    const good = await fetch(
      `${servers.http}/rtc/validate?access_token=${await token({})}`,
    );
    expect(good.status).toBe(200);
    const inHeader = await fetch(`${servers.http}/rtc/validate`, {
      headers: { Authorization: `Bearer ${await token({})}` },
    });
    expect(inHeader.status).toBe(200);
    const bad = await fetch(`${servers.http}/rtc/validate?access_token=abc`);
    expect(bad.status).toBe(401);
    // Only the two-connection path is served; the client falls back on this 404.
    expect((await fetch(`${servers.http}/rtc/v1/validate`)).status).toBe(404);

    for (const path of [
      `/rtc?access_token=abc`,
      `/rtc/v1?access_token=${await token({})}`,
    ]) {
      const refused = new WebSocket(`${servers.ws}${path}`);
      const status = await new Promise<number>((resolve) =>
        refused.on("unexpected-response", (_req, res) =>
          resolve(res.statusCode ?? 0),
        ),
      );
      expect([path.startsWith("/rtc/v1") ? 404 : 401]).toContain(status);
    }
  } finally {
    await servers.stop();
  }
});

test("a malformed frame, an unknown request, a second join and a vanished client leave the others served (one of them admitted by its header)", async () => {
  test.setTimeout(30_000);
  const servers = await startServers();
  try {
    const keeper = await signal(servers.ws, "keeper", "header");
    const noisy = await signal(servers.ws, "noisy");

    // An unknown kind is passed over; the session goes on.
    noisy.ws.send(Buffer.from([0xfa, 0x07, 0x01, 0x00]));
    await noisy.pong();

    // A frame that is not a request ends that session only.
    noisy.ws.send(Buffer.from([0x0a, 0xff, 0xff, 0xff]));
    expect(await noisy.closed).toBe(1007);
    await keeper.pong();

    // The same identity again: the older session is told why and closed.
    const first = await signal(servers.ws, "twin");
    const second = await signal(servers.ws, "twin");
    expect(await first.closed).toBe(1000);
    const leave = first.frames.find((f) => f.message.case === "leave");
    expect(leave?.message.value).toMatchObject({
      reason: DisconnectReason.DUPLICATE_IDENTITY,
    });
    await second.pong();

    // Gone without a word: dropped after the departure time, and the webhook says so.
    second.ws.terminate();
    await expect
      .poll(() =>
        servers.events
          .filter((e) => e.participant?.identity === "twin")
          .map((e) => e.event),
      )
      .toEqual([
        "participant_joined",
        "participant_left",
        "participant_joined",
        "participant_left",
      ]);
    await keeper.pong();
    keeper.ws.close();
  } finally {
    await servers.stop();
  }
});

test("the backend removes a participant only with a room admin grant for that room; the client is told it was removed", async () => {
  const servers = await startServers();
  try {
    const staying = await signal(servers.ws, "staying");
    const removed = await signal(servers.ws, "removed");
    const client = (secret: string) =>
      new RoomServiceClient(servers.http, KEY, secret, { failover: false });
    const refusal = (call: Promise<unknown>) =>
      call.then(
        () => null,
        (error: { status: number }) => error.status,
      );

    expect(
      await refusal(
        client("another-secret-long-enough-for-hs256-0").removeParticipant(
          "room-1",
          "removed",
        ),
      ),
    ).toBe(401);
    // A grant for another room reaches nobody here.
    const elsewhere = new AccessToken(KEY, SECRET, { identity: "backend" });
    elsewhere.addGrant({ roomAdmin: true, room: "room-2" });
    const forged = await fetch(
      `${servers.http}/twirp/livekit.RoomService/RemoveParticipant`,
      {
        method: "POST",
        headers: {
          Authorization: `Bearer ${await elsewhere.toJwt()}`,
          "Content-Type": "application/json",
        },
        body: JSON.stringify({ room: "room-1", identity: "removed" }),
      },
    );
    expect(forged.status).toBe(403);
    expect(
      await refusal(client(SECRET).removeParticipant("room-1", "nobody")),
    ).toBe(404);
    await removed.pong();

    await client(SECRET).removeParticipant("room-1", "removed");
    expect(await removed.closed).toBe(1000);
    const leave = removed.frames.find((f) => f.message.case === "leave");
    expect(leave?.message.value).toMatchObject({
      reason: DisconnectReason.PARTICIPANT_REMOVED,
    });
    await expect
      .poll(() =>
        servers.events
          .filter((e) => e.participant?.identity === "removed")
          .map((e) => e.event),
      )
      .toEqual(["participant_joined", "participant_left"]);
    await staying.pong();
    staying.ws.close();
  } finally {
    await servers.stop();
  }
});

test("the room service lists the open rooms for a roomList grant and a room's people for its admin, as the server SDK asks", async () => {
  const servers = await startServers();
  try {
    const first = await signal(servers.ws, "first");
    const second = await signal(servers.ws, "second");
    const service = (secret = SECRET) =>
      new RoomServiceClient(servers.http, KEY, secret, { failover: false });
    const status = (call: Promise<unknown>) =>
      call.then(
        () => 200,
        (error: { status: number }) => error.status,
      );

    // The server SDK signs a roomList grant for the listing, and names nobody.
    const rooms = await service().listRooms();
    expect(rooms.map((r) => [r.name, r.numParticipants])).toEqual([
      ["room-1", 2],
    ]);
    expect(await service().listRooms(["room-2"])).toEqual([]);
    expect(
      (await service().listParticipants("room-1")).map((p) => p.identity),
    ).toEqual(["first", "second"]);
    expect(await service().listParticipants("room-2")).toEqual([]);

    // Each call needs its own grant: an admin of the room cannot list rooms, a lister
    // cannot see who is in one, a wrong secret gets nothing.
    const call = async (method: string, grant: object, body: object) => {
      const at = new AccessToken(KEY, SECRET, { identity: "tool" });
      at.addGrant(grant);
      return (
        await fetch(`${servers.http}/twirp/livekit.RoomService/${method}`, {
          method: "POST",
          headers: {
            Authorization: `Bearer ${await at.toJwt()}`,
            "Content-Type": "application/json",
          },
          body: JSON.stringify(body),
        })
      ).status;
    };
    const refusals: [string, object, object, number][] = [
      ["ListRooms", { roomAdmin: true, room: "room-1" }, {}, 403],
      ["ListParticipants", { roomList: true }, { room: "room-1" }, 403],
      [
        "ListParticipants",
        { roomAdmin: true, room: "room-2" },
        { room: "room-1" },
        403,
      ],
      ["ListParticipants", { roomAdmin: true, room: "room-1" }, {}, 400],
      [
        "ListParticipants",
        { roomAdmin: true, room: "room-1" },
        { room: "room-1" },
        200,
      ],
    ];
    for (const [method, grant, body, expected] of refusals)
      expect(
        await call(method, grant, body),
        `${method} ${JSON.stringify(grant)}`,
      ).toBe(expected);
    expect(
      await status(
        service("another-secret-long-enough-for-hs256-0").listRooms(),
      ),
    ).toBe(401);

    first.ws.close();
    second.ws.close();
  } finally {
    await servers.stop();
  }
});
