import { expect, test, type APIRequestContext } from "@playwright/test";
import { serviceUrls } from "./env";
import { reportJoined, reportLeft, type Seat } from "./mediaReports";
import { channelId, resetServices, seeded, setModes } from "./serviceControl";
import { connectAs } from "./socketClient";

// The development service's voice queue: people wait in arrival order for a full channel, a
// place freed by a departure the media server reports is held for the first of them, and an
// offer nobody takes passes on.

const [base] = serviceUrls;

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});

async function duoWithTwoInside(request: APIRequestContext) {
  const [alice, boris, vera] = await Promise.all(
    [seeded.alice, seeded.boris, seeded.vera].map((who) =>
      connectAs(request, base, who),
    ),
  );
  const duo = await channelId(request, base, alice.headers, "На двоих");
  const seats: Seat[] = [];
  for (const who of [alice, boris])
    seats.push(await reportJoined(base, { userId: who.id, channelId: duo }));
  const close = () => [alice, boris, vera].forEach((who) => who.close());
  return { alice, boris, vera, duo, seats, close };
}

const queueEvents = (who: { events: { type: string; data: unknown }[] }) =>
  who.events.filter((e) => e.type === "voice.queue").map((e) => e.data);

test("a channel with room answers free; a full one queues in arrival order and tells each how many are ahead", async ({
  request,
}) => {
  const room = await duoWithTwoInside(request);
  const { alice, vera, duo } = room;
  try {
    const general = await channelId(request, base, alice.headers, "Общий");
    expect(
      (await vera.call("POST", `/api/channels/${general}/queue`)).body,
    ).toEqual({ channel_id: general, status: "free", ahead: 0, seconds: 0 });
    expect((await vera.call("GET", "/api/channels/queue/me")).body).toBeNull();

    const gleb = await connectAs(request, base, seeded.gleb);
    try {
      // Not a member: the channel does not exist for him.
      expect(
        (await gleb.call("POST", `/api/channels/${duo}/queue`)).status,
      ).toBe(403);
    } finally {
      gleb.close();
    }
    const staff = await channelId(request, base, alice.headers, "Штаб");
    expect(
      (await vera.call("POST", `/api/channels/${staff}/queue`)).status,
    ).toBe(409);
    expect(
      (await alice.call("POST", `/api/channels/${duo}/queue`)).status,
    ).toBe(409);

    const first = await vera.call("POST", `/api/channels/${duo}/queue`);
    expect(first.body).toEqual({
      channel_id: duo,
      status: "waiting",
      ahead: 0,
      seconds: 0,
    });
    // Asking again keeps the place.
    expect(
      (await vera.call("POST", `/api/channels/${duo}/queue`)).body,
    ).toEqual(first.body);
    expect((await vera.call("GET", "/api/channels/queue/me")).body).toEqual(
      first.body,
    );
  } finally {
    room.close();
  }
});

test("a freed place is held for the first in line, counts as taken for others, and lapses to the next one", async ({
  request,
}) => {
  const room = await duoWithTwoInside(request);
  const { alice, boris, vera, duo, seats } = room;
  const gleb = await connectAs(request, base, seeded.gleb);
  try {
    await setModes(request, base, { queueOfferSeconds: 2 });
    // Alice leaves the room to queue behind Vera.
    expect(
      (await vera.call("POST", `/api/channels/${duo}/queue`)).body.ahead,
    ).toBe(0);
    await reportLeft(base, seats[0]);
    const [offer] = await vera.heard("voice.queue");
    expect(offer.data).toEqual({
      channel_id: duo,
      status: "offer",
      ahead: 0,
      seconds: 2,
    });
    // The held place is taken for anyone but Vera.
    expect(
      (await alice.call("POST", `/api/channels/${duo}/voice`)).status,
    ).toBe(423);
    expect(
      (await alice.call("POST", `/api/channels/${duo}/queue`)).body,
    ).toMatchObject({ status: "waiting", ahead: 1 });
    expect((await vera.call("POST", `/api/channels/${duo}/voice`)).status).toBe(
      200,
    );

    // Vera does not come in: her place lapses and passes to Alice.
    await expect
      .poll(() => queueEvents(vera).at(-1))
      .toEqual({
        channel_id: duo,
        status: "expired",
        ahead: 0,
        seconds: 0,
      });
    await expect
      .poll(() => queueEvents(alice).at(-1))
      .toMatchObject({ status: "offer", ahead: 0 });
    expect((await vera.call("GET", "/api/channels/queue/me")).body).toBeNull();

    // Coming in takes her out of the line.
    await reportJoined(base, { userId: alice.id, channelId: duo });
    expect((await alice.call("GET", "/api/channels/queue/me")).body).toBeNull();
    expect(queueEvents(boris)).toEqual([]);
    expect(queueEvents(gleb)).toEqual([]);
  } finally {
    gleb.close();
    room.close();
  }
});

test("leaving the line moves those behind up and passes a held place on", async ({
  request,
}) => {
  const room = await duoWithTwoInside(request);
  const { alice, vera, duo, seats } = room;
  try {
    await vera.call("POST", `/api/channels/${duo}/queue`);
    await reportLeft(base, seats[0]);
    await vera.heard("voice.queue");
    await alice.call("POST", `/api/channels/${duo}/queue`);
    expect((await alice.call("GET", "/api/channels/queue/me")).body.ahead).toBe(
      1,
    );
    expect((await vera.call("DELETE", "/api/channels/queue/me")).status).toBe(
      204,
    );
    await expect
      .poll(() => queueEvents(alice).at(-1))
      .toMatchObject({ channel_id: duo, status: "offer" });
  } finally {
    room.close();
  }
});
