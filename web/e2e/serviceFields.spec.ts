import { expect, test, type APIRequestContext } from "@playwright/test";
import { serviceUrls } from "./env";
import { resetServices, seeded } from "./serviceControl";
import { routes } from "../../dev/service/server.mjs";
import { defaultModes } from "../../dev/service/modes.mjs";

// How the development service reads request fields: the client's own limits, counted as the
// client counts them; one text naming the field for every refusal; unknown fields ignored;
// and names of the object prototype never taken for fields.

const base = serviceUrls[0];
const version = { "X-Client-Version": "0.22.1" };

interface Seeded {
  headers: Record<string, string>;
  community: string;
  text: string;
  voice: string;
  vera: string;
}

async function signIn(request: APIRequestContext): Promise<Seeded> {
  const login = await request.post(`${base}/api/auth/login`, {
    headers: version,
    data: seeded.alice,
  });
  const { token } = (await login.json()) as { token: string };
  const headers = { ...version, Authorization: `Bearer ${token}` };
  const [club] = (await (
    await request.get(`${base}/api/communities`, { headers })
  ).json()) as { id: string }[];
  const detail = (await (
    await request.get(`${base}/api/communities/${club.id}`, { headers })
  ).json()) as { channels: { id: string; kind: string; command: boolean }[] };
  const members = (await (
    await request.get(`${base}/api/communities/${club.id}/members`, {
      headers,
      params: { limit: 500, version: "v1" },
    })
  ).json()) as { members: { user: { id: string; display_name: string } }[] };
  return {
    headers,
    community: club.id,
    text: detail.channels.find((c) => c.kind === "text")!.id,
    voice: detail.channels.find((c) => c.kind === "voice" && !c.command)!.id,
    vera: members.members.find((m) => m.user.display_name === "Вера")!.user.id,
  };
}

async function send(
  request: APIRequestContext,
  headers: Record<string, string>,
  method: string,
  path: string,
  data?: unknown,
) {
  const answer = await request.fetch(`${base}${path}`, {
    method,
    headers:
      data === undefined
        ? headers
        : { ...headers, "Content-Type": "application/json" },
    data: typeof data === "string" ? data : JSON.stringify(data),
  });
  const text = await answer.text();
  return {
    status: answer.status(),
    text,
    json: text ? JSON.parse(text) : null,
  };
}

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});

test.describe("limits are the client's, counted as the client counts", () => {
  const emoji = "😀";
  const cases: [
    name: string,
    method: string,
    path: (s: Seeded) => string,
    body: unknown,
    status: number,
    detail?: string,
  ][] = [
    [
      "a message of 2000 emoji (4000 UTF-16 units) is taken",
      "POST",
      (s) => `/api/channels/${s.text}/messages`,
      { body: emoji.repeat(2000) },
      200,
    ],
    [
      "a message of 2001 characters is refused",
      "POST",
      (s) => `/api/channels/${s.text}/messages`,
      { body: emoji.repeat(2001) },
      422,
      "Сообщение: не длиннее 2000 символов",
    ],
    [
      "a new channel may hold 500 people",
      "POST",
      (s) => `/api/communities/${s.community}/channels`,
      { name: "Большой", kind: "voice", user_limit: 500 },
      200,
    ],
    [
      "a new channel of 150 people is taken (the cap was 99)",
      "POST",
      (s) => `/api/communities/${s.community}/channels`,
      { name: "Средний", kind: "voice", user_limit: 150 },
      200,
    ],
    [
      "a new channel of 501 people is refused",
      "POST",
      (s) => `/api/communities/${s.community}/channels`,
      { name: "Огромный", kind: "voice", user_limit: 501 },
      422,
      "Лимит людей: число от 1 до 500, 0 — без лимита",
    ],
    [
      "a channel's limit becomes 500",
      "PATCH",
      (s) => `/api/channels/${s.voice}`,
      { user_limit: 500 },
      204,
    ],
    [
      "a channel's limit of 501 is refused",
      "PATCH",
      (s) => `/api/channels/${s.voice}`,
      { user_limit: 501 },
      422,
      "Лимит людей: число от 1 до 500, 0 — без лимита",
    ],
    [
      "a limit written as text is refused",
      "PATCH",
      (s) => `/api/channels/${s.voice}`,
      { user_limit: "5" },
      422,
      "Лимит людей: число от 1 до 500, 0 — без лимита",
    ],
    [
      "a name of 64 emoji is taken",
      "PATCH",
      (s) => `/api/channels/${s.voice}`,
      { name: emoji.repeat(64) },
      204,
    ],
    [
      "a name of 65 characters is refused",
      "PATCH",
      (s) => `/api/channels/${s.voice}`,
      { name: "я".repeat(65) },
      422,
      "Название: не длиннее 64 символов",
    ],
    [
      "a community name of spaces is refused",
      "POST",
      () => "/api/communities",
      { name: "   " },
      422,
      "Название: не может быть пустым",
    ],
    [
      "a missing field is named",
      "POST",
      (s) => `/api/communities/${s.community}/channels`,
      { name: "Без типа" },
      422,
      "Тип канала: обязательное поле",
    ],
    [
      "an AFK timeout the client does not offer is refused",
      "PUT",
      (s) => `/api/communities/${s.community}/afk`,
      { channel_id: null, timeout_minutes: 7 },
      422,
      "Время до переноса в AFK: одно из: 5, 15, 30, 60",
    ],
    [
      "a body that is a list is refused",
      "POST",
      () => "/api/communities",
      [],
      422,
      "Тело запроса: ожидается объект",
    ],
    [
      "two fields of a channel at once are refused",
      "PATCH",
      (s) => `/api/channels/${s.voice}`,
      { name: "Два", user_limit: 3 },
      422,
      "Меняется одно поле за раз",
    ],
  ];
  for (const [name, method, path, body, status, detail] of cases) {
    test(`${name}: ${status}`, async ({ request }) => {
      const s = await signIn(request);
      const answer = await send(request, s.headers, method, path(s), body);
      expect(answer.status).toBe(status);
      if (detail !== undefined) expect(answer.json).toEqual({ detail });
    });
  }

  test("a query without its version names it", async ({ request }) => {
    const s = await signIn(request);
    const answer = await request.get(
      `${base}/api/communities/${s.community}/members`,
      { headers: s.headers, params: { limit: 20 } },
    );
    expect(answer.status()).toBe(422);
    expect(await answer.json()).toEqual({
      detail: "Версия списка: обязательное поле",
    });
  });
});

test("an unknown field is ignored and the known one applied", async ({
  request,
}) => {
  const s = await signIn(request);
  const answer = await send(
    request,
    s.headers,
    "PATCH",
    `/api/channels/${s.voice}`,
    {
      name: "Новое имя",
      colour: "red",
    },
  );
  expect(answer.status).toBe(204);
  const channel = await send(
    request,
    s.headers,
    "GET",
    `/api/channels/${s.voice}`,
  );
  expect(channel.json.name).toBe("Новое имя");
  expect(channel.json).not.toHaveProperty("colour");
});

test.describe("prototype names are never fields", () => {
  const PROTO_BODY =
    '{"constructor":5,"toString":5,"__proto__":{"polluted":true,"name":"Взлом"}}';

  test("a channel change of only prototype names changes nothing", async ({
    request,
  }) => {
    const s = await signIn(request);
    for (const body of [
      '{"constructor":5}',
      '{"toString":5}',
      '{"__proto__":{"name":"Взлом"}}',
    ]) {
      const answer = await send(
        request,
        s.headers,
        "PATCH",
        `/api/channels/${s.voice}`,
        body,
      );
      expect(answer.json).toEqual({ detail: "Меняется одно поле за раз" });
    }
    const channel = await send(
      request,
      s.headers,
      "GET",
      `/api/channels/${s.voice}`,
    );
    expect(channel.json.name).toBe("Общий");
    expect(channel.text).not.toMatch(/constructor|toString|Взлом/);
  });

  // Every route that reads a body, with the seeded ids in its path.
  const validated = (
    routes as { method: string; path: string; body?: unknown }[]
  ).filter((r) => typeof r.body === "object");
  test(`none of ${validated.length} validated routes takes them, fails or echoes them`, async ({
    request,
  }) => {
    const s = await signIn(request);
    const params: Record<string, string> = {
      communityId: s.community,
      channelId: s.voice,
      userId: s.vera,
      chatId: "00000000-0000-4000-8000-000000000000",
      code: seeded.invite,
      ticket: "none",
      handle: "none",
    };
    for (const route of validated) {
      const path = route.path.replace(
        /:(\w+)/g,
        (_, name: string) => params[name],
      );
      const answer = await send(
        request,
        s.headers,
        route.method,
        path,
        PROTO_BODY,
      );
      expect(answer.status, `${route.method} ${route.path}`).toBeLessThan(500);
      expect(answer.text, `${route.method} ${route.path}`).not.toMatch(
        /polluted|Взлом|"constructor"|"toString"/,
      );
    }
    for (const path of [
      "/api/auth/me",
      `/api/communities/${s.community}`,
      `/api/channels/${s.voice}`,
    ]) {
      const answer = await send(request, s.headers, "GET", path);
      expect(answer.text).not.toMatch(
        /polluted|Взлом|"constructor"|"toString"/,
      );
    }
  });

  test("test modes take no prototype names either", async ({ request }) => {
    for (const body of ['{"constructor":1}', '{"__proto__":{"down":true}}']) {
      const answer = await request.post(`${base}/__control/modes`, {
        headers: { "Content-Type": "application/json" },
        data: body,
      });
      expect(answer.status()).toBe(422);
    }
    const modes = await (await request.get(`${base}/__control/modes`)).json();
    expect(modes.down).toBe(false);
    expect(Object.keys(modes).sort()).toEqual(
      Object.keys(defaultModes()).sort(),
    );
  });
});
