import { expect, test, type APIRequestContext } from "@playwright/test";
import { serviceUrls } from "./env";
import { resetServices, seeded, setModes } from "./serviceControl";

// The development service itself: the conventions the client relies on, and the refusals
// that turn client bugs into failing tests.

const base = serviceUrls[0];
const version = { "X-Client-Version": "0.22.1" };

async function signIn(request: APIRequestContext) {
  const answer = await request.post(`${base}/api/auth/login`, {
    headers: version,
    data: seeded.alice,
  });
  expect(answer.status()).toBe(200);
  const { token } = (await answer.json()) as { token: string };
  return { ...version, Authorization: `Bearer ${token}` };
}

async function firstCommunity(
  request: APIRequestContext,
  headers: Record<string, string>,
) {
  const list = (await (
    await request.get(`${base}/api/communities`, { headers })
  ).json()) as { id: string }[];
  const detail = await (
    await request.get(`${base}/api/communities/${list[0].id}`, { headers })
  ).json();
  return detail as {
    community: { id: string };
    members_version: string;
    member_count: number;
    channels: { id: string; name: string; kind: string; user_limit: number }[];
    roles: { name: string }[];
  };
}

async function channelOfKind(
  request: APIRequestContext,
  headers: Record<string, string>,
  kind: "text" | "voice",
) {
  const detail = await firstCommunity(request, headers);
  return detail.channels.find((c) => c.kind === kind)!;
}

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});

test("health answers ok without any header", async ({ request }) => {
  const answer = await request.get(`${base}/api/health`);
  expect(await answer.json()).toEqual({ status: "ok" });
});

test.describe("CORS", () => {
  for (const origin of [
    "app://localhost",
    "http://127.0.0.1:4517",
    "http://localhost:5173",
  ]) {
    test(`a preflight from ${origin} allows the client's headers`, async ({
      request,
    }) => {
      const answer = await request.fetch(`${base}/api/auth/me`, {
        method: "OPTIONS",
        headers: {
          Origin: origin,
          "Access-Control-Request-Method": "GET",
          "Access-Control-Request-Headers": "authorization,x-client-version",
        },
      });
      expect(answer.status()).toBe(204);
      const headers = answer.headers();
      expect(headers["access-control-allow-origin"]).toBe(origin);
      expect(headers["access-control-allow-headers"]).toMatch(/Authorization/);
      expect(headers["access-control-allow-headers"]).toMatch(
        /X-Client-Version/,
      );
    });
  }

  test("another origin is refused", async ({ request }) => {
    const answer = await request.get(`${base}/api/health`, {
      headers: { Origin: "https://evil.example" },
    });
    expect(answer.status()).toBe(403);
    expect(answer.headers()["access-control-allow-origin"]).toBeUndefined();
  });
});

test.describe("refusals", () => {
  const cases: [
    string,
    string,
    string,
    Record<string, string>,
    string | Buffer | undefined,
    number,
    unknown,
  ][] = [
    [
      "no client version",
      "GET",
      "/api/auth/me",
      {},
      undefined,
      400,
      "Не указана версия клиента",
    ],
    ["no token", "GET", "/api/auth/me", version, undefined, 401, "Нужно войти"],
    [
      "a forged token",
      "GET",
      "/api/auth/me",
      { ...version, Authorization: "Bearer u.x.y" },
      undefined,
      401,
      "Сессия истекла, войдите снова",
    ],
    [
      "a body that is not JSON",
      "POST",
      "/api/auth/login",
      { ...version, "Content-Type": "application/json" },
      Buffer.from("{"),
      400,
      "Тело запроса не читается как JSON",
    ],
    [
      "JSON without its content type",
      "POST",
      "/api/auth/login",
      version,
      "{}",
      400,
      "Тело запроса должно быть JSON",
    ],
    [
      "a content type without a body",
      "POST",
      "/api/auth/login",
      { ...version, "Content-Type": "application/json" },
      undefined,
      400,
      "Content-Type без тела запроса",
    ],
    [
      "an unknown route",
      "GET",
      "/api/nothing",
      version,
      undefined,
      404,
      "Не найдено",
    ],
    [
      "a wrong verb",
      "DELETE",
      "/api/auth/login",
      version,
      undefined,
      405,
      "Метод не поддерживается",
    ],
  ];
  for (const [name, method, path, headers, body, status, detail] of cases) {
    test(`${name}: ${status}`, async ({ request }) => {
      const answer = await request.fetch(`${base}${path}`, {
        method,
        headers,
        data: body,
      });
      expect(answer.status()).toBe(status);
      expect(await answer.json()).toEqual({ detail });
    });
  }

  test("unknown fields are ignored; a missing one is named as the client shows it", async ({
    request,
  }) => {
    const answer = await request.post(`${base}/api/auth/register`, {
      headers: version,
      data: {
        email: "new@pelk.test",
        password: "long-enough",
        displayName: "Ann",
      },
    });
    expect(answer.status()).toBe(422);
    expect(await answer.json()).toEqual({ detail: "Имя: обязательное поле" });
  });
});

test("a community lists its roles highest first, the system roles last", async ({
  request,
}) => {
  const detail = await firstCommunity(request, await signIn(request));
  expect(detail.roles.map((r) => r.name)).toEqual([
    "Модератор",
    "Участник",
    "Гость",
  ]);
});

test("members come in pages keyed by the last user id", async ({ request }) => {
  const headers = await signIn(request);
  const detail = await firstCommunity(request, headers);
  const url = `${base}/api/communities/${detail.community.id}/members`;
  const seen: string[] = [];
  let after: string | undefined;
  for (;;) {
    const params: Record<string, string | number> = {
      limit: 20,
      version: detail.members_version,
    };
    if (after) params.after = after;
    const page = (await (
      await request.get(url, { headers, params })
    ).json()) as {
      members: { user: { id: string } }[];
      version: string;
    };
    expect(page.version).toBe(detail.members_version);
    if (page.members.length === 0) break;
    seen.push(...page.members.map((m) => m.user.id));
    after = seen[seen.length - 1];
  }
  expect(seen).toHaveLength(detail.member_count);
  expect([...seen].sort()).toEqual(seen);
  const missing = await request.get(url, { headers, params: { limit: 20 } });
  expect(missing.status()).toBe(422);
});

test("channel messages come 50 a page, oldest first, with ids that sort by time", async ({
  request,
}) => {
  const headers = await signIn(request);
  const chat = await channelOfKind(request, headers, "text");
  const url = `${base}/api/channels/${chat.id}/messages`;
  type Page = { id: string; created_at: string; body: string }[];
  const sizes: number[] = [];
  const all: Page = [];
  let before: string | undefined;
  for (;;) {
    const page = (await (
      await request.get(url, { headers, params: before ? { before } : {} })
    ).json()) as Page;
    if (page.length === 0) break;
    sizes.push(page.length);
    all.unshift(...page);
    before = page[0].id;
  }
  expect(sizes).toEqual([50, 50, 20]);
  expect(all.map((m) => m.id)).toEqual([...all.map((m) => m.id)].sort());
  expect(all.map((m) => m.created_at)).toEqual(
    [...all.map((m) => m.created_at)].sort(),
  );

  const sent = await request.post(url, { headers, data: { body: "Новое" } });
  const newest = (await sent.json()) as { id: string };
  expect(newest.id > all[all.length - 1].id).toBe(true);
  const tooLong = await request.post(url, {
    headers,
    data: { body: "я".repeat(2001) },
  });
  expect(tooLong.status()).toBe(422);
});

test.describe("failure modes", () => {
  test("down drops connections, health included", async ({ request }) => {
    await setModes(request, base, { down: true });
    await expect(request.get(`${base}/api/health`)).rejects.toThrow();
  });

  test("slow delays answers", async ({ request }) => {
    await setModes(request, base, { slowMs: 400 });
    const started = Date.now();
    await request.get(`${base}/api/health`);
    expect(Date.now() - started).toBeGreaterThanOrEqual(400);
  });

  test("outdated answers 426 with its text", async ({ request }) => {
    await setModes(request, base, { outdated: "Обновите pelk" });
    const answer = await request.get(`${base}/api/communities`, {
      headers: version,
    });
    expect(answer.status()).toBe(426);
    expect(await answer.json()).toEqual({ detail: "Обновите pelk" });
  });

  test("voice tokens answer 423 while the channel counts as full", async ({
    request,
  }) => {
    const headers = await signIn(request);
    const voice = await channelOfKind(request, headers, "voice");
    const url = `${base}/api/channels/${voice.id}/voice`;
    expect((await request.post(url, { headers })).status()).toBe(200);
    await setModes(request, base, { voiceFull: true });
    const full = await request.post(url, { headers });
    expect(full.status()).toBe(423);
    expect(await full.json()).toEqual({ detail: "Канал заполнен" });
  });

  test("the control endpoint refuses browser pages", async ({ request }) => {
    const answer = await request.post(`${base}/__control/modes`, {
      headers: { Origin: "http://127.0.0.1:4517" },
      data: { down: true },
    });
    expect(answer.status()).toBe(403);
  });
});

test.describe("realtime socket", () => {
  async function closeOf(url: string) {
    const { WebSocket } = await import("ws");
    return new Promise<number | "open">((resolve, reject) => {
      const socket = new WebSocket(url);
      const timer = setTimeout(() => {
        socket.terminate();
        resolve("open");
      }, 500);
      socket.on("close", (code) => {
        clearTimeout(timer);
        resolve(code);
      });
      socket.on("error", reject);
    });
  }
  const wsBase = base.replace(/^http/, "ws");

  test("a signed-in client stays connected, a bad token is closed with 4401", async ({
    request,
  }) => {
    const headers = await signIn(request);
    const token = headers.Authorization.slice("Bearer ".length);
    expect(
      await closeOf(
        `${wsBase}/api/ws?token=${encodeURIComponent(token)}&v=0.22.1`,
      ),
    ).toBe("open");
    expect(await closeOf(`${wsBase}/api/ws?token=forged&v=0.22.1`)).toBe(4401);
  });

  test("an outdated client is closed with 4426", async ({ request }) => {
    const headers = await signIn(request);
    await setModes(request, base, { outdated: "" });
    const token = headers.Authorization.slice("Bearer ".length);
    expect(
      await closeOf(
        `${wsBase}/api/ws?token=${encodeURIComponent(token)}&v=0.22.1`,
      ),
    ).toBe(4426);
  });
});
