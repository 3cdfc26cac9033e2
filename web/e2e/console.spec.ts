import { expect, test, type Page } from "@playwright/test";
import { serviceUrls } from "./env";
import { signInToConsole as signIn, support } from "./consolePage";
import { resetServices } from "./serviceControl";

// The support console as staff use it: served by the service itself, signed in with an
// ordinary account that the service lists as staff.

const service = serviceUrls[0];
const vera = { email: "vera@pelk.test", password: "vera-pass-1" };

const queueItem = (page: Page, id: number) =>
  page
    .locator(".queue-item")
    .filter({ hasText: `#${id}` })
    .first();

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});

test("support works a report from its address: the status change reaches the queue line at once, and the token never leaves the Authorization header", async ({
  page,
}) => {
  const urls: string[] = [];
  page.on("request", (r) => urls.push(r.url()));
  let sockets = 0;
  page.on("websocket", () => (sockets += 1));

  await signIn(page, support);
  await expect(page.locator(".admin-me")).toContainText("Поддержка · старший");
  await expect(page.locator(".queue-item").first()).toBeVisible();

  const voiceLine = page
    .locator(".queue-item")
    .filter({ hasText: "После паузы друга стало еле слышно" });
  const id = Number(
    (await voiceLine.locator(".queue-item-id").textContent())!.slice(1),
  );
  await page.goto(`${service}/admin#/r/${id}`);
  const view = page.locator(".report-view");
  await expect(view.getByRole("heading", { level: 2 })).toHaveText(
    `#${id} · Звук и голос`,
  );
  await expect(view).toContainText("часы спешат на 2 мин");
  await expect(view).toContainText("звук задним числом · 30 с");

  await view.getByLabel("Статус", { exact: true }).selectOption("triage");
  await expect(queueItem(page, id).locator(".status-chip")).toHaveText(
    "Разбираем",
  );
  await expect(view.locator(".report-history")).toContainText(
    "статус: Новый → Разбираем",
  );

  await view.getByLabel("Заметка для команды").fill("<b>проверю</b>");
  await view.getByRole("button", { name: "Добавить заметку" }).click();
  await expect(view.locator(".report-history .is-note")).toContainText(
    "<b>проверю</b>",
  );

  await view.getByRole("button", { name: "Исправлено" }).click();
  await view.getByRole("button", { name: "Отправить" }).click();
  await expect(page.getByText("Ответ ушёл автору")).toBeVisible();
  await expect(queueItem(page, id).locator(".status-chip")).toHaveText(
    "Исправлено",
  );
  await page.screenshot({ path: test.info().outputPath("console-report.png") });

  const token = await page.evaluate(() =>
    localStorage.getItem("pelk:admin-token"),
  );
  expect(token).toBeTruthy();
  expect(urls.filter((u) => u.includes(token!))).toEqual([]);
  expect(urls.some((u) => u.includes("/api/staff/"))).toBe(true);
  expect(sockets).toBe(0);
});

test("the open queue pages by 50 with «Ещё», and a short last page hides it", async ({
  page,
}) => {
  await signIn(page, support);
  const items = page.locator(".queue-item");
  await expect(items).toHaveCount(50);
  const open = page.getByRole("tab", { name: /Открытые/ });
  const total = Number(
    (await open.locator(".admin-chip-count").textContent())!,
  );
  expect(total).toBeGreaterThan(50);

  await page.getByRole("button", { name: "Ещё" }).click();
  await expect(items).toHaveCount(total);
  await expect(page.getByRole("button", { name: "Ещё" })).toHaveCount(0);

  await page.getByRole("tab", { name: /Закрытые/ }).click();
  await expect(items).toHaveCount(1);
  await expect(items.first().locator(".status-chip")).toHaveText("Исправлено");
});

test("an account that is not staff is turned back with the reason and keeps no console token", async ({
  page,
}) => {
  await signIn(page, vera);
  await expect(page.locator(".admin-error")).toHaveText(
    "Этот аккаунт не сотрудник pelk.",
  );
  await expect(page.getByLabel("Email")).toBeVisible();
  expect(
    await page.evaluate(() => localStorage.getItem("pelk:admin-token")),
  ).toBeNull();
  await page.screenshot({
    path: test.info().outputPath("console-refused.png"),
  });
});
