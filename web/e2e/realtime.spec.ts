import { expect, test, type Page } from "@playwright/test";
import { serviceUrls } from "./env";
import { resetServices, seeded } from "./serviceControl";
import { closePersonContexts, signedIn } from "./workspacePage";

// Two people signed in on the page users load: what one does reaches the other over the
// socket.

const [A] = serviceUrls;

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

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
  const alicePage = await signedIn(browser, seeded.alice);
  const veraPage = await signedIn(browser, seeded.vera);
  const chat = (page: Page) =>
    page.getByRole("region", { name: "Чат общий-чат" });
  await expect(chat(veraPage).locator(".message-body").last()).toHaveText(
    "Сообщение 120",
  );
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
  for (const page of [veraPage, alicePage]) {
    const last = chat(page).locator(".message").last();
    await expect(last.locator(".message-body")).toHaveText(
      "Привет из соседней вкладки",
    );
    await expect(last).toContainText("Алиса");
  }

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
  await expect(veraPage.locator(".sidebar-title")).toHaveText("Клуб на живую");
  await expect(
    veraPage
      .getByRole("navigation", { name: "Сообщества" })
      .getByRole("button", { name: /Клуб на живую/ }),
  ).toBeVisible();

  const aliceRow = veraPage
    .getByRole("complementary", { name: "Участники" })
    .locator(".member-name", { hasText: "Алиса" });
  await expect(aliceRow).toContainText("в сети");
  await request.put(`${A}/api/auth/me/presence`, {
    headers: alice,
    data: { status: "dnd" },
  });
  await expect(aliceRow).toContainText("не беспокоить");

  const me = await (
    await request.get(`${A}/api/auth/me`, { headers: veraHeaders })
  ).json();
  const closed = await request.post(`${A}/__control/close`, {
    data: { user_id: me.id, code: 4401 },
  });
  expect(closed.status()).toBe(204);
  await expect(veraPage.getByRole("heading", { name: "Вход" })).toBeVisible();
  await expect(alicePage.locator(".workspace")).toBeVisible();
});
