import { expect } from "@playwright/test";
import { serviceTest as test, type ServiceClient } from "./serviceTest";
import { seeded } from "./serviceControl";

// The development service counts unread messages and mentions per member from their read
// marks: the community list and the community's detail carry them on load, the "unread"
// event says whether a message mentions, and read marks lower them.

type Client = ServiceClient;

/** The person's counters as the list entry and the detail give them, by channel name. */
async function countsOf(who: Client) {
  const [entry] = (await who.call("GET", "/api/communities")).body;
  const detail = (await who.call("GET", `/api/communities/${entry.id}`)).body;
  const byName = (map: Record<string, number>) =>
    Object.fromEntries(
      detail.channels
        .filter((c: { id: string }) => map[c.id] !== undefined)
        .map((c: { id: string; name: string }) => [c.name, map[c.id]]),
    );
  return {
    unread: entry.unread,
    mentions: entry.mentions,
    channels: {
      unread: byName(detail.unread),
      mentions: byName(detail.mentions),
    },
  };
}

const nothing = {
  unread: 0,
  mentions: 0,
  channels: { unread: {}, mentions: {} },
};

test("messages by others count as unread, mentions of the person as mentions", async ({
  client,
}) => {
  const alice = await client(seeded.alice);
  const boris = await client(seeded.boris);
  const vera = await client(seeded.vera);
  const [club] = (await alice.call("GET", "/api/communities")).body;
  const detail = (await alice.call("GET", `/api/communities/${club.id}`)).body;
  const channel = (name: string) =>
    detail.channels.find((c: { name: string }) => c.name === name).id;
  const [chat, news] = [channel("общий-чат"), channel("новости")];

  // The seeded history has been read by everyone.
  for (const who of [alice, boris, vera])
    expect(await countsOf(who)).toEqual(nothing);

  // author, channel, body, mentions Alice
  const messages: [Client, string, string, number][] = [
    [vera, chat, "Привет", 0],
    [vera, chat, "@alice глянь", 1],
    [boris, news, "@все сбор в восемь", 1],
    // Calling everyone takes a right that members lack.
    [vera, news, "@все и я тоже", 0],
    [alice, chat, "Своё не в счёт", 0],
  ];
  const sent: string[] = [];
  for (const [author, channelId, body, mentions] of messages) {
    const answer = await author.call(
      "POST",
      `/api/channels/${channelId}/messages`,
      {
        body,
      },
    );
    expect(answer.status).toBe(200);
    sent.push(answer.body.id);
    if (author === alice) continue;
    // Alice looks at nothing, so each message reaches her as a counter.
    await expect
      .poll(() => alice.events.filter((e) => e.type === "unread").length)
      .toBe(sent.length);
    expect(
      alice.events.filter((e) => e.type === "unread").at(-1)!.data,
    ).toEqual({
      community_id: club.id,
      channel_id: channelId,
      messages: 1,
      mentions,
    });
  }

  // Writing in a channel marks it read up to one's own message: Alice's answer in the chat
  // settles Vera's two messages before it; Vera's message in the news settles Boris's.
  expect(await countsOf(alice)).toEqual({
    unread: 2,
    mentions: 1,
    channels: { unread: { новости: 2 }, mentions: { новости: 1 } },
  });
  expect(await countsOf(vera)).toEqual({
    unread: 1,
    mentions: 0,
    channels: { unread: { "общий-чат": 1 }, mentions: {} },
  });
  expect(await countsOf(boris)).toEqual({
    unread: 4,
    mentions: 0,
    channels: { unread: { "общий-чат": 3, новости: 1 }, mentions: {} },
  });
});

test("read marks lower the counts and never raise them again", async ({
  client,
}) => {
  const alice = await client(seeded.alice);
  const vera = await client(seeded.vera);
  const [club] = (await alice.call("GET", "/api/communities")).body;
  const detail = (await alice.call("GET", `/api/communities/${club.id}`)).body;
  const chat = detail.channels.find(
    (c: { name: string }) => c.name === "общий-чат",
  ).id;
  const ids: string[] = [];
  for (const body of ["@alice раз", "два", "@alice три"])
    ids.push(
      (await vera.call("POST", `/api/channels/${chat}/messages`, { body })).body
        .id,
    );
  const counts = async () => {
    const { channels } = await countsOf(alice);
    return [
      channels.unread["общий-чат"] ?? 0,
      channels.mentions["общий-чат"] ?? 0,
    ];
  };
  const read = (id: string) =>
    alice.call("POST", `/api/channels/${chat}/read`, { message_id: id });

  // read up to, then [unread, mentions] left
  const steps: [number, [number, number]][] = [
    [0, [2, 1]],
    [1, [1, 1]],
    // An older mark does not bring anything back.
    [0, [1, 1]],
    [2, [0, 0]],
  ];
  expect(await counts()).toEqual([3, 2]);
  for (const [upTo, left] of steps) {
    expect((await read(ids[upTo])).status).toBe(204);
    expect(await counts(), `read up to message ${upTo + 1}`).toEqual(left);
  }
});
