import { expect } from "@playwright/test";
import { seeded } from "./serviceControl";
import { serviceTest as test, type ServiceClient } from "./serviceTest";

// The development service's search: only what the caller reaches, plain text in and out.

interface Found {
  channels: { name: string; community_name: string; kind: string }[];
  people: { user: { display_name: string }; friend: boolean }[];
  messages: { snippet: string; channel_name: string; author: { id: string } }[];
}

const search = async (who: ServiceClient, q: string) => {
  const answer = await who.call("POST", "/api/search", { q });
  expect(answer.status).toBe(200);
  return answer.body as Found;
};

async function club(alice: ServiceClient) {
  const [community] = (await alice.call("GET", "/api/communities")).body;
  const detail = (await alice.call("GET", `/api/communities/${community.id}`))
    .body;
  const channel = (name: string): string =>
    detail.channels.find((c: { name: string }) => c.name === name).id;
  const role = (name: string): string =>
    detail.roles.find((r: { name: string }) => r.name === name).id;
  return { channel, role };
}

test("finds channels, people and messages of the caller's community, best match first", async ({
  client,
}) => {
  const alice = await client(seeded.alice);
  const news = await search(alice, "НОВ");
  expect(news.channels).toEqual([
    {
      id: expect.any(String),
      community_id: expect.any(String),
      community_name: "Клуб pelk",
      name: "новости",
      kind: "text",
    },
  ]);

  const found = await search(alice, "сообщение 1");
  expect(found.messages).toHaveLength(20);
  // Both text channels hold a "Сообщение 1"; the exact match beats the longer ones.
  expect(
    found.messages
      .slice(0, 2)
      .map((m) => `${m.snippet} ${m.channel_name}`)
      .sort(),
  ).toEqual(["Сообщение 1 новости", "Сообщение 1 общий-чат"]);
  // Equally good matches come newest first.
  expect(found.messages[2]!.snippet).toBe("Сообщение 19");
  expect(found.messages.map((m) => m.snippet)).not.toContain("Сообщение 2");

  const people = await search(alice, "вер");
  expect(people.people).toEqual([
    { user: expect.objectContaining({ display_name: "Вера" }), friend: false },
  ]);
  expect((await search(alice, "Алиса")).people).toEqual([]);
});

test("leaves out what the caller may not see: hidden channels, other communities, strangers", async ({
  client,
}) => {
  const alice = await client(seeded.alice);
  const vera = await client(seeded.vera);
  const gleb = await client(seeded.gleb);
  const c = await club(alice);
  await alice.call("POST", `/api/channels/${c.channel("новости")}/messages`, {
    body: "Тайная сводка",
  });
  expect((await search(vera, "сводка")).messages).toHaveLength(1);

  const hidden = await alice.call(
    "PUT",
    `/api/channels/${c.channel("новости")}/access`,
    { rules: [{ role_id: c.role("Участник"), level: "hidden" }] },
  );
  expect(hidden.status).toBe(204);
  expect(await search(vera, "сводка")).toEqual({
    channels: [],
    people: [],
    messages: [],
  });
  expect((await search(vera, "нов")).channels).toEqual([]);
  expect((await search(alice, "сводка")).messages).toHaveLength(1);

  expect(await search(gleb, "сообщение")).toEqual({
    channels: [],
    people: [],
    messages: [],
  });
  expect((await search(gleb, "Алиса")).people).toEqual([]);
  const asked = await gleb.call("POST", "/api/friends", { user_id: alice.id });
  expect(asked.status).toBe(200);
  await alice.call("POST", `/api/friends/${gleb.id}/accept`);
  expect((await search(gleb, "Алиса")).people).toEqual([
    { user: expect.objectContaining({ display_name: "Алиса" }), friend: true },
  ]);
});

test("takes pattern characters as plain text and gives snippets as the text written", async ({
  client,
}) => {
  const alice = await client(seeded.alice);
  const c = await club(alice);
  const chat = c.channel("общий-чат");
  const bodies = [
    "смайл (",
    "диапазон [a-z]",
    "путь C:\\temp",
    "<b>жирный</b> & <script>",
  ];
  for (const body of bodies)
    await alice.call("POST", `/api/channels/${chat}/messages`, { body });
  const long = `${"а".repeat(200)} иголка 😀 ${"б".repeat(200)}`;
  await alice.call("POST", `/api/channels/${chat}/messages`, { body: long });

  for (const [q, snippet] of [
    ["(", "смайл ("],
    ["[a", "диапазон [a-z]"],
    ["\\", "путь C:\\temp"],
    ["<script>", "<b>жирный</b> & <script>"],
  ])
    expect((await search(alice, q)).messages.map((m) => m.snippet)).toEqual([
      snippet,
    ]);

  const [cut] = (await search(alice, "иголка")).messages;
  expect(cut!.snippet).toMatch(/^…а+ иголка 😀 б+…$/);
  expect(Array.from(cut!.snippet.slice(1, -1))).toHaveLength(120);
});

test("refuses a missing, empty or overlong query with the field's name", async ({
  client,
}) => {
  const alice = await client(seeded.alice);
  for (const [data, detail] of [
    [{}, "Поиск: обязательное поле"],
    [{ q: "   " }, "Поиск: не может быть пустым"],
    [{ q: "я".repeat(101) }, "Поиск: не длиннее 100 символов"],
    [{ q: 5 }, "Поиск: ожидается текст"],
  ] as const)
    expect(await alice.call("POST", "/api/search", data)).toEqual({
      status: 422,
      body: { detail },
    });
});
