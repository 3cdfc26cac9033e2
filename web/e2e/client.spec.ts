import { expect, test, type Page } from "@playwright/test";
import { harnessUrl, serviceUrls } from "./env";
import { resetServices, seeded, setModes } from "./serviceControl";

// The core's API client in Chromium against the development service, across origins.

const [A, B] = serviceUrls;

async function openHarness(page: Page) {
  const errors: string[] = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(harnessUrl);
  await expect(page.locator("body[data-ready=true]")).toBeAttached();
  return errors;
}

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});

test("health: healthy when up, unhealthy when down", async ({
  page,
  request,
}) => {
  await openHarness(page);
  const check = () => page.evaluate((base) => window.pelk.checkHealth(base), A);
  expect(await check()).toBe(true);
  await setModes(request, A, { down: true });
  expect(await check()).toBe(false);
});

test("sign-in through the client, then the community, its members and messages", async ({
  page,
}) => {
  const errors = await openHarness(page);
  const result = await page.evaluate(
    async ({ base, who }) => {
      const anonymous = new window.pelk.ApiClient(base);
      const session = await anonymous.login(who.email, who.password);
      const api = anonymous.withToken(session.token);
      const me = await api.me();
      const [community] = await api.communities();
      const detail = await api.community(community.id);
      const members = await api.communityMembers(
        community.id,
        detail.members_version,
        undefined,
        10,
      );
      const chat = detail.channels.find((c) => c.kind === "text")!;
      const messages = await api.messages(chat.id);
      const older = await api.messages(chat.id, messages[0].id);
      await api.logout();
      const afterLogout = await api
        .me()
        .catch((e: InstanceType<typeof window.pelk.ApiError>) => e.status);
      return {
        name: me.display_name,
        sameUser: me.id === session.user.id,
        community: community.name,
        kinds: [...new Set(detail.channels.map((c) => c.kind))].sort(),
        members: members.members.length,
        pages: [messages.length, older.length],
        afterLogout,
      };
    },
    { base: A, who: seeded.alice },
  );
  expect(result).toEqual({
    name: "Алиса",
    sameUser: true,
    community: "Клуб pelk",
    kinds: ["text", "voice"],
    members: 10,
    pages: [50, 50],
    afterLogout: 401,
  });
  expect(errors).toEqual([]);
});

test.describe("errors reach the page as ApiError with the exact text", () => {
  const cases: [string, string, number, string][] = [
    [
      "wrong password: the service's detail",
      "wrong",
      401,
      "Неверная почта или пароль",
    ],
    [
      "an empty field: the service's text naming it",
      "",
      422,
      "Пароль: не может быть пустым",
    ],
  ];
  for (const [name, password, status, text] of cases) {
    test(name, async ({ page }) => {
      await openHarness(page);
      const caught = await page.evaluate(
        async ({ base, email, password }) => {
          try {
            await new window.pelk.ApiClient(base).login(email, password);
            return null;
          } catch (error) {
            const e = error as InstanceType<typeof window.pelk.ApiError>;
            return { shown: window.pelk.show(e), status: e.status };
          }
        },
        { base: A, email: seeded.alice.email, password },
      );
      expect(caught).toEqual({ shown: text, status });
      await expect(page.getByTestId("error")).toHaveText(text);
    });
  }

  test("426 carries the service's text and marks the client outdated", async ({
    page,
    request,
  }) => {
    await openHarness(page);
    await setModes(request, A, {
      outdated: "Эта сборка больше не поддерживается",
    });
    const outcome = await page.evaluate(async (base) => {
      const status = await new window.pelk.ApiClient(base)
        .communities()
        .catch((e) => e.status);
      return { status, outdated: window.pelk.getClientOutdated() };
    }, A);
    expect(outcome).toEqual({
      status: 426,
      outdated: "Эта сборка больше не поддерживается",
    });
  });

  test("a full voice channel is 423", async ({ page, request }) => {
    await openHarness(page);
    await setModes(request, A, { voiceFull: true });
    const outcome = await page.evaluate(
      async ({ base, who }) => {
        const api = new window.pelk.ApiClient(base);
        const { token } = await api.login(who.email, who.password);
        const signed = api.withToken(token);
        const [community] = await signed.communities();
        const voice = (await signed.community(community.id)).channels.find(
          (c) => c.kind === "voice",
        )!;
        return signed
          .voiceToken(voice.id)
          .catch((e) => ({ status: e.status, message: e.message }));
      },
      { base: A, who: seeded.alice },
    );
    expect(outcome).toEqual({ status: 423, message: "Канал заполнен" });
  });
});

test("failover: a GET moves to the second instance, a POST does not repeat", async ({
  page,
  request,
}) => {
  await openHarness(page);
  await page.evaluate(
    async ({ bases, who }) => {
      const server = new window.pelk.ServerSwitcher(bases[0], bases);
      const { token } = await new window.pelk.ApiClient(server).login(
        who.email,
        who.password,
      );
      (window as unknown as { api: unknown }).api = new window.pelk.ApiClient(
        server,
        token,
      );
    },
    { bases: [A, B], who: seeded.alice },
  );
  await setModes(request, A, { down: true });

  const outcome = await page.evaluate(async () => {
    const api = (
      window as unknown as { api: InstanceType<typeof window.pelk.ApiClient> }
    ).api;
    const communities = await api.communities();
    const baseAfter = api.base;
    const unreachable = window.pelk
      .recentEvents()
      .filter((e) => e.kind === "api.unreachable");
    return {
      count: communities.length,
      baseAfter,
      unreachable: unreachable.map((e) => e.data),
    };
  });
  expect(outcome).toEqual({
    count: 1,
    baseAfter: B,
    unreachable: [{ method: "GET", path: "/api/communities", base: A }],
  });

  // A fresh switcher, still on A: the POST fails, the switcher moves to B, and B never sees
  // the POST: the sign-out did not happen there, so the token still works on B.
  const post = await page.evaluate(
    async ({ bases }) => {
      const token = (
        window as unknown as { api: InstanceType<typeof window.pelk.ApiClient> }
      ).api.token;
      const api = new window.pelk.ApiClient(
        new window.pelk.ServerSwitcher(bases[0], bases),
        token,
      );
      const error = await api.logout().then(
        () => null,
        (e) => ({ status: e.status, message: e.message }),
      );
      const me = await api.me();
      return { error, baseAfter: api.base, stillSignedIn: me.display_name };
    },
    { bases: [A, B] },
  );
  expect(post).toEqual({
    error: { status: 0, message: "Не удалось связаться с сервером" },
    baseAfter: B,
    stillSignedIn: "Алиса",
  });
});
