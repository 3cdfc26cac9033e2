import { expect, test, type Page } from "@playwright/test";
import { consoleService, signInToConsole, support } from "./consolePage";
import { resetServices, seeded } from "./serviceControl";
import { connectAs } from "./socketClient";
import { closePersonContexts, signedIn } from "./workspacePage";

// Staff decide complaints and keep the phishing base in the console; a domain they add is
// refused by the client's link-safety step, in messages written before it was added too.

const complaintLine = (page: Page, text: string) =>
  page.locator(".queue-item").filter({ hasText: text });

const phishingEntry = (page: Page, domain: string) =>
  page.locator(".phishing-entry").filter({ hasText: domain });

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(async () => {
  await closePersonContexts();
});

test("a lookalike link goes to the base from its complaint, shows there as the complaint's, and a decided complaint can go back to new", async ({
  page,
}) => {
  await signInToConsole(page, support, "#/c");
  const tabs = page.getByRole("tablist", { name: "Жалобы" });
  await expect(tabs.getByRole("tab", { name: "Новые 3" })).toHaveAttribute(
    "aria-selected",
    "true",
  );
  await expect(tabs.getByRole("tab", { name: "База фишинга" })).toHaveAttribute(
    "aria-selected",
    "true",
  );
  await expect(page.locator(".phishing-base")).toContainText("Пока пусто.");

  await complaintLine(page, "Оскорбляет в голосе").click();
  await expect(page.locator(".complaint-view")).toContainText(
    "Сообщений не было — жаловались из карточки.",
  );

  const scam = complaintLine(page, "Просит войти через Steam");
  await expect(scam).toContainText("жалуются 2");
  await expect(scam.locator(".is-bad", { hasText: "ссылка" })).toBeVisible();
  await scam.click();
  const view = page.locator(".complaint-view");
  const id = Number(/#\/c\/(\d+)$/.exec(page.url())![1]);
  await expect(view.getByRole("heading", { level: 2 })).toHaveText(
    `Жалоба #${id} · Мошенничество или фишинг`,
  );
  await expect(view).toContainText(
    "Жаловались из окна ссылки: https://steamcommunlty.com/tradeoffer/new",
  );
  const fake = view
    .locator(".complaint-link")
    .filter({ hasText: "steamcommunlty.com" });
  await expect(fake).toContainText("подделка под steamcommunity.com");
  const known = view
    .locator(".complaint-link")
    .filter({ hasText: "github.com" });
  await expect(known).toContainText("известный");
  await expect(known.getByRole("button")).toHaveCount(0);
  await expect(view.locator(".complaint-message.is-target")).toHaveCount(2);
  // The suspected phishing is never a link the staff member could press.
  await expect(view.locator("a")).toHaveCount(0);
  await page.screenshot({
    path: test.info().outputPath("console-complaint.png"),
  });

  await fake.getByRole("button", { name: "в базу фишинга" }).click();
  await expect(
    page.getByText("steamcommunlty.com — в базе фишинга"),
  ).toBeVisible();
  await expect(fake).toContainText("фишинг");
  await expect(fake.getByRole("button")).toHaveCount(0);

  await view.getByLabel("Что сделали").fill("домен в базе");
  await view.getByRole("button", { name: "Приняли меры" }).click();
  await expect(scam.locator(".status-chip")).toHaveText("Приняли меры");
  await expect(view).toContainText("Приняли меры · Поддержка");
  await view.getByRole("button", { name: "Вернуть в новые" }).click();
  await expect(scam.locator(".status-chip")).toHaveText("Новая");
  await expect(
    view.getByRole("button", { name: "Вернуть в новые" }),
  ).toHaveCount(0);
  await expect(view.getByLabel("Что сделали")).toHaveValue("домен в базе");

  await tabs.getByRole("tab", { name: "База фишинга" }).click();
  await expect(page).toHaveURL(/#\/c$/);
  await expect(phishingEntry(page, "steamcommunlty.com")).toContainText(
    `жалоба #${id}`,
  );
  await page.screenshot({
    path: test.info().outputPath("console-phishing.png"),
  });
});

test("a domain staff add by hand is refused in the client's link dialog, in a message written before; a bad entry is refused with the service's text", async ({
  browser,
  page,
  request,
}) => {
  const vera = await connectAs(request, consoleService, seeded.vera);
  const alice = await connectAs(request, consoleService, seeded.alice);
  await vera.call("POST", "/api/friends", { user_id: alice.id });
  await alice.call("POST", `/api/friends/${vera.id}/accept`);
  const { body: chat } = await vera.call("POST", "/api/dms", {
    user_id: alice.id,
  });
  await vera.call("POST", `/api/dms/${chat.id}/messages`, {
    body: "держи https://promo.gift-drop.example/win",
  });
  vera.close();
  alice.close();

  await signInToConsole(page, support, "#/c");
  const field = page.getByLabel("Домен", { exact: true });
  await field.fill("не домен");
  await page.getByRole("button", { name: "Добавить" }).click();
  await expect(page.getByText("Домен: нужен домен или ссылка")).toBeVisible();
  await field.fill("https://Gift-Drop.example./path");
  await field.press("Enter");
  await expect(field).toHaveValue("");
  await expect(phishingEntry(page, "gift-drop.example")).toContainText(
    "вручную",
  );

  const client = await signedIn(browser, seeded.alice);
  await client
    .getByRole("button", { name: /^Друзья и личные сообщения/ })
    .click();
  await client
    .getByRole("navigation", { name: "Личные" })
    .locator(".dm-item", { hasText: "Вера" })
    .click();
  await client
    .locator(".message-link", {
      hasText: "https://promo.gift-drop.example/win",
    })
    .click();
  await expect(
    client.getByRole("dialog", { name: "Эту ссылку мы не откроем" }),
  ).toBeVisible();

  await phishingEntry(page, "gift-drop.example")
    .getByRole("button", { name: "убрать" })
    .click();
  await expect(page.locator(".phishing-base")).toContainText("Пока пусто.");
});
