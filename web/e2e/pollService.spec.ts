import { expect, test } from "@playwright/test";
import { serviceUrls } from "./env";
import { channelId, resetServices, seeded } from "./serviceControl";
import { connectAs } from "./socketClient";

// The development service holds poll counts: who may vote how, what closing does, and what
// the broadcasts and answers reveal of the voters.

const [A] = serviceUrls;
test.beforeEach(async ({ request }) => resetServices(request));

const HOUR = 3_600_000;
const plain = {
  kind: "plain",
  times: [],
  multi: false,
  anonymous: false,
  closes_in_min: null,
};

async function setUp(request: import("@playwright/test").APIRequestContext) {
  const alice = await connectAs(request, A, seeded.alice);
  const vera = await connectAs(request, A, seeded.vera);
  const boris = await connectAs(request, A, seeded.boris);
  const chat = await channelId(request, A, alice.headers, "общий-чат");
  const make = async (body: Record<string, unknown>) => {
    const { status, body: message } = await alice.call(
      "POST",
      `/api/channels/${chat}/polls`,
      {
        question: "Какую карту?",
        options: ["A", "B"],
        ...plain,
        ...body,
      },
    );
    expect(status).toBe(200);
    expect(message.poll_id).toBe(message.poll.id);
    return message.poll as { id: string; options: { id: string }[] };
  };
  return { alice, vera, boris, chat, make };
}

test("a single-answer poll keeps one vote per person, moves it, takes it back and refuses what does not fit", async ({
  request,
}) => {
  const { alice, vera, boris, chat, make } = await setUp(request);
  const single = await make({});
  const other = await make({});
  const [a, b] = single.options.map((o) => o.id);
  const vote = (
    who = vera,
    option = a,
    yes: boolean | null = true,
    poll = single.id,
  ) => who.call("POST", `/api/polls/${poll}/vote`, { option_id: option, yes });
  const counts = (body: { options: { count: number }[] }) =>
    body.options.map((o) => o.count);

  const steps: [
    string,
    () => ReturnType<typeof vote>,
    number,
    number[] | null,
    string[] | null,
  ][] = [
    ["Vera votes A", () => vote(vera, a), 200, [1, 0], [a]],
    ["Vera moves to B", () => vote(vera, b), 200, [0, 1], [b]],
    ["Boris votes B", () => vote(boris, b), 200, [0, 2], [b]],
    ["Vera takes hers back", () => vote(vera, b, null), 200, [0, 1], []],
    [
      "'cannot' outside a time poll",
      () => vote(vera, a, false),
      422,
      null,
      null,
    ],
    [
      "an option of another poll",
      () => vote(vera, other.options[0].id),
      404,
      null,
      null,
    ],
  ];
  for (const [what, step, status, expected, mine] of steps) {
    const { status: got, body } = await step();
    expect(got, what).toBe(status);
    if (expected) expect(counts(body), what).toEqual(expected);
    if (mine) expect(body.mine, what).toEqual(mine);
  }

  // Others hear the counts, never the receiver's own marks.
  const heard = await alice.heard("poll.updated");
  for (const e of heard)
    expect((e.data.poll as { mine: string[] }).mine).toEqual([]);

  // Repeating a vote changes nothing and tells nobody.
  await vote(boris, b);
  const before = alice.events.length;
  expect(counts((await vote(boris, b)).body)).toEqual([0, 1]);
  await new Promise((r) => setTimeout(r, 300));
  expect(
    alice.events.slice(before).filter((e) => e.type === "poll.updated"),
  ).toHaveLength(0);

  // Loading the channel again gives each reader their own marks.
  const loaded = async (who: typeof vera) => {
    const { body } = await who.call("GET", `/api/channels/${chat}/messages`);
    return body.find((m: { poll_id?: string }) => m.poll_id === single.id).poll;
  };
  expect((await loaded(boris)).mine).toEqual([b]);
  expect((await loaded(vera)).mine).toEqual([]);

  expect(
    (await vera.call("POST", `/api/polls/${single.id}/close`)).status,
  ).toBe(403);
  const closed = await alice.call("POST", `/api/polls/${single.id}/close`);
  expect(closed.body.closed).toBe(true);
  expect((await vote(vera, a)).status).toBe(409);
});

test("multi, anonymous and time polls count as they are meant to", async ({
  request,
}) => {
  const { vera, boris, make } = await setUp(request);
  const multi = await make({ multi: true, anonymous: true });
  const [a, b] = multi.options.map((o) => o.id);
  await vera.call("POST", `/api/polls/${multi.id}/vote`, {
    option_id: a,
    yes: true,
  });
  const both = await vera.call("POST", `/api/polls/${multi.id}/vote`, {
    option_id: b,
    yes: true,
  });
  expect(both.body.options.map((o: { count: number }) => o.count)).toEqual([
    1, 1,
  ]);
  expect(both.body.mine).toEqual([a, b]);
  expect(both.body.voters).toBe(1);
  // Anonymous: no voter ids in the answer or in what others hear.
  expect(
    both.body.options.every((o: { voters: string[] }) => o.voters.length === 0),
  ).toBe(true);
  for (const e of await boris.heard("poll.updated"))
    expect(JSON.stringify(e.data)).not.toContain(vera.id);

  const soon = Date.now() + 5 * HOUR;
  const time = await make({
    kind: "time",
    options: [],
    times: [new Date(soon).toISOString(), new Date(soon + HOUR).toISOString()],
  });
  const t = time.options[0].id;
  const mark = (yes: boolean | null) =>
    vera.call("POST", `/api/polls/${time.id}/vote`, { option_id: t, yes });
  const cases: [boolean | null, number, number][] = [
    [true, 1, 0],
    [false, 0, 1],
    [null, 0, 0],
  ];
  for (const [yes, can, cant] of cases) {
    const { body } = await mark(yes);
    expect(
      [body.options[0].count, body.options[0].cant_count],
      String(yes),
    ).toEqual([can, cant]);
  }
});

test("a poll needs two options and times ahead", async ({ request }) => {
  const { alice, chat } = await setUp(request);
  const past = new Date(Date.now() - HOUR).toISOString();
  const cases: [string, Record<string, unknown>][] = [
    ["one option", { options: ["A"] }],
    ["a blank option", { options: ["A", "  "] }],
    ["a time gone by", { kind: "time", options: [], times: [past, past] }],
    ["an unknown deadline", { closes_in_min: 5 }],
  ];
  for (const [what, body] of cases) {
    const { status } = await alice.call("POST", `/api/channels/${chat}/polls`, {
      question: "Какую карту?",
      options: ["A", "B"],
      ...plain,
      ...body,
    });
    expect(status, what).toBe(422);
  }
});
