import { expect, test, type APIRequestContext } from "@playwright/test";
import { serviceUrls } from "./env";
import { resetServices, seeded } from "./serviceControl";

// The development service's sign-in address: linking, confirming by a mailed code, changing.

const [base] = serviceUrls;
const VERSION = { "X-Client-Version": "0.22.1" };

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});

async function account(
  request: APIRequestContext,
  path: string,
  data: Record<string, string>,
) {
  const answer = await request.post(`${base}${path}`, {
    headers: VERSION,
    data,
  });
  expect(answer.status()).toBe(200);
  const { token, user } = await answer.json();
  const headers = { ...VERSION, authorization: `Bearer ${token}` };
  const call = (p: string, body?: Record<string, string>) =>
    request.post(`${base}${p}`, body ? { headers, data: body } : { headers });
  return { user, call };
}

const lastCode = async (request: APIRequestContext, to: string) => {
  const outbox = (await (
    await request.get(`${base}/__control/outbox`)
  ).json()) as { to: string; kind: string; code: string }[];
  return outbox.filter((m) => m.to === to && m.kind === "email-verify").at(-1)
    ?.code;
};

test("a registered address starts unconfirmed and is confirmed by the mailed code, with resends and tries limited", async ({
  request,
}) => {
  const address = "new-one@pelk.test";
  const { user, call } = await account(request, "/api/auth/register", {
    email: address,
    password: "new-pass-12",
    display_name: "Новенький",
  });
  expect(user.email_verified).toBe(false);

  expect((await call("/api/auth/email/code")).status()).toBe(204);
  const again = await call("/api/auth/email/code");
  expect(again.status()).toBe(429);
  const code = await lastCode(request, address);
  expect(code).toMatch(/^\d{6}$/);

  const wrong = code === "000000" ? "111111" : "000000";
  const refused = await call("/api/auth/email/verify", { code: wrong });
  expect([refused.status(), (await refused.json()).detail]).toEqual([
    400,
    "Неверный код",
  ]);
  const verified = await call("/api/auth/email/verify", { code: code! });
  expect(verified.status()).toBe(200);
  expect((await verified.json()).email_verified).toBe(true);
  // A used code is gone, and a confirmed address asks for none.
  expect((await call("/api/auth/email/verify", { code: code! })).status()).toBe(
    400,
  );
  expect((await call("/api/auth/email/code")).status()).toBe(409);
});

test("five wrong codes use the code up, even the right one is refused after them", async ({
  request,
}) => {
  const address = "tries@pelk.test";
  const { call } = await account(request, "/api/auth/register", {
    email: address,
    password: "tries-pass-1",
    display_name: "Пробующий",
  });
  await call("/api/auth/email/code");
  const code = (await lastCode(request, address))!;
  const wrong = code === "000000" ? "111111" : "000000";
  for (let i = 0; i < 5; i += 1)
    expect(
      (await call("/api/auth/email/verify", { code: wrong })).status(),
    ).toBe(400);
  const late = await call("/api/auth/email/verify", { code });
  expect(late.status()).toBe(429);
});

test("changing the address needs the password and leaves the new one unconfirmed; seeded addresses are confirmed", async ({
  request,
}) => {
  const { user, call } = await account(
    request,
    "/api/auth/login",
    seeded.alice,
  );
  expect(user.email_verified).toBe(true);
  const cases: [Record<string, string>, number, string | null][] = [
    [
      { email: "alice2@pelk.test", password: "wrong-pass-1" },
      403,
      "Неверный пароль",
    ],
    [
      { email: seeded.vera.email, password: seeded.alice.password },
      409,
      "Эта почта уже занята",
    ],
  ];
  for (const [body, status, detail] of cases) {
    const answer = await call("/api/auth/email/change", body);
    expect([answer.status(), (await answer.json()).detail]).toEqual([
      status,
      detail,
    ]);
  }
  const bad = await call("/api/auth/email/change", {
    email: "не почта",
    password: seeded.alice.password,
  });
  expect(bad.status()).toBe(422);
  expect((await bad.json()).detail).toContain("mail");

  const changed = await call("/api/auth/email/change", {
    email: "Alice2@pelk.test",
    password: seeded.alice.password,
  });
  expect(changed.status()).toBe(200);
  expect(await changed.json()).toMatchObject({
    email: "alice2@pelk.test",
    email_verified: false,
  });
  // An account that has an address cannot link another one over it.
  const link = await call("/api/auth/email", {
    email: "third@pelk.test",
    password: "third-pass-1",
  });
  expect(link.status()).toBe(409);
});
