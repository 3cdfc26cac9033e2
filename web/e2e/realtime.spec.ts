import { expect, test, type Browser, type Page } from "@playwright/test";
import { harnessPort, serviceUrls } from "./env";
import { resetServices, seeded } from "./serviceControl";
import { closePersonContexts, newPersonContext } from "./workspacePage";

// Two people signed in on two pages: what one does reaches the other over the socket.

const [A] = serviceUrls;
const standInPage = `http://127.0.0.1:${harnessPort}/e2e/harness/standIn.html`;
const vera = { email: "vera@pelk.test", password: "vera-pass-1" };

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

async function signedInPage(
  browser: Browser,
  who: { email: string; password: string },
  name: string,
): Promise<Page> {
  // A context of its own per person; the config's options (the service's address) apply.
  const context = await newPersonContext(browser);
  const page = await context.newPage();
  await page.addInitScript((base) => {
    localStorage.setItem("pelk:api-base", base);
  }, A);
  await page.goto(standInPage);
  await page.getByLabel("Email").fill(who.email);
  await page.getByLabel("Пароль").fill(who.password);
  await page.getByRole("button", { name: "Войти", exact: true }).click();
  await expect(page.getByRole("heading", { name })).toBeVisible();
  return page;
}

/** The API headers of the account signed in on a page. */
async function headersOf(page: Page) {
  const token = await page.evaluate(
    () => JSON.parse(localStorage.getItem("ramb-lora:session")!).token,
  );
  return { "X-Client-Version": "0.22.1", Authorization: `Bearer ${token}` };
}

test("a message, a rename and a presence change reach the other page; 4401 signs out", async ({
  browser,
  request,
}) => {
  const alicePage = await signedInPage(browser, seeded.alice, "Алиса");
  const veraPage = await signedInPage(browser, vera, "Вера");
  const chat = (page: Page) =>
    page.getByRole("list", { name: "Канал «общий-чат»" });
  await expect(chat(veraPage)).toContainText("Сообщение 120");
  const alice = await headersOf(alicePage);
  const veraHeaders = await headersOf(veraPage);

  const [club] = await (
    await request.get(`${A}/api/communities`, { headers: alice })
  ).json();
  const detail = await (
    await request.get(`${A}/api/communities/${club.id}`, { headers: alice })
  ).json();
  const chatId = detail.channels.find(
    (c: { name: string }) => c.name === "общий-чат",
  ).id;

  const sent = await request.post(`${A}/api/channels/${chatId}/messages`, {
    headers: alice,
    data: { body: "Привет из соседней вкладки" },
  });
  expect(sent.status()).toBe(200);
  for (const page of [veraPage, alicePage])
    await expect(chat(page).getByRole("listitem").last()).toHaveText(
      "Алиса: Привет из соседней вкладки",
    );

  // Vera may not rename the community; Alice may, and Vera sees it.
  const refused = await request.patch(`${A}/api/communities/${club.id}`, {
    headers: veraHeaders,
    data: { name: "Клуб Веры" },
  });
  expect(refused.status()).toBe(403);
  expect((await refused.json()).detail).toBe("Недостаточно прав");
  await request.patch(`${A}/api/communities/${club.id}`, {
    headers: alice,
    data: { name: "Клуб на живую" },
  });
  await expect(
    veraPage.getByRole("list", { name: "Сообщества" }),
  ).toContainText("Клуб на живую");

  const around = veraPage.getByRole("list", { name: "Кто в сети" });
  await expect(around).toContainText("Алиса — В сети");
  await request.put(`${A}/api/auth/me/presence`, {
    headers: alice,
    data: { status: "dnd" },
  });
  await expect(around).toContainText("Алиса — Не беспокоить");

  const me = await (
    await request.get(`${A}/api/auth/me`, { headers: veraHeaders })
  ).json();
  const closed = await request.post(`${A}/__control/close`, {
    data: { user_id: me.id, code: 4401 },
  });
  expect(closed.status()).toBe(204);
  await expect(veraPage.getByRole("heading", { name: "Вход" })).toBeVisible();
  await expect(alicePage.getByRole("heading", { name: "Алиса" })).toBeVisible();
});
