import { expect, test, type Page } from "@playwright/test";
import { shootRenderedDesigns } from "./designSwitch";
import { resetServices, seeded } from "./serviceControl";
import { closePersonContexts, signedIn } from "./workspacePage";

// The search palette on the page users load: Ctrl+K, channels, messages found by the
// service with the jump back through the history, and a service without search.

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

/** The open channel's title; the fading copy of a view just left is hidden from roles. */
const channelTitle = (page: Page) =>
  page.getByRole("heading").and(page.locator(".chat-header-name"));

async function openPalette(page: Page) {
  await page.keyboard.press("Control+K");
  const palette = page.getByRole("dialog", { name: "Поиск" });
  await expect(palette).toBeVisible();
  const input = palette.getByRole("textbox", {
    name: "Найти канал, человека или действие",
  });
  await expect(input).toBeFocused();
  return { palette, input };
}

test("Ctrl+K, «#нов» and Enter open the channel «новости»", async ({
  browser,
}, info) => {
  const page = await signedIn(browser, seeded.alice);
  await expect(channelTitle(page)).toHaveText("общий-чат");
  const { palette, input } = await openPalette(page);
  await expect(
    palette.getByRole("group", { name: "Действия" }).getByRole("option"),
  ).not.toHaveCount(0);
  await input.fill("#нов");
  await expect(palette.getByRole("tab", { selected: true })).toHaveText(
    /Каналы/,
  );
  const row = palette.getByRole("option", { name: /новости/ });
  await expect(row).toHaveAttribute("aria-selected", "true");
  await shootRenderedDesigns(page, info, "search-palette");
  await input.press("Enter");
  await expect(palette).toBeHidden();
  await expect(channelTitle(page)).toHaveText("новости");

  // The query is remembered for the next time the palette opens.
  await openPalette(page);
  await expect(
    page.getByRole("region", { name: "Недавние" }).getByRole("button", {
      name: "нов",
      exact: true,
    }),
  ).toBeVisible();
  await shootRenderedDesigns(page, info, "search-recent");
});

test("a message the service finds opens its channel pages back and is highlighted", async ({
  browser,
}, info) => {
  const page = await signedIn(browser, seeded.alice);
  const { palette, input } = await openPalette(page);
  await palette.getByRole("tab", { name: "Сообщения" }).click();
  await expect(input).toBeFocused();
  await input.fill("Сообщение 1");
  // Both text channels hold one; the oldest of «общий-чат» lies two pages back.
  const row = palette
    .getByRole("option")
    .filter({ hasText: /: Сообщение 1#общий-чат,/ });
  await expect(row).toBeVisible({ timeout: 15_000 });
  await shootRenderedDesigns(page, info, "search-messages");
  await row.click();
  await expect(palette).toBeHidden();
  const found = page.locator("article.message.is-found");
  await expect(found).toHaveCount(1, { timeout: 20_000 });
  await expect(found.locator(".message-body")).toHaveText("Сообщение 1");
  await expect(found).toBeInViewport();
  await expect(channelTitle(page)).toHaveText("общий-чат");
});

test("a service that answers search with 404 is reported in the palette, and a person found opens their card", async ({
  browser,
}) => {
  const page = await signedIn(browser, seeded.alice);
  await page.route("**/api/search", (route) =>
    route.fulfill({
      status: 404,
      contentType: "application/json",
      body: JSON.stringify({ detail: "Не найдено" }),
    }),
  );
  const { palette, input } = await openPalette(page);
  await input.fill("кот");
  await expect(palette.getByRole("status")).toHaveText(
    "Поиск на сервере сейчас недоступен",
    { timeout: 15_000 },
  );
  // People the page knows are still found; Enter opens the person's card.
  await input.fill("@вер");
  await expect(palette.getByRole("option", { name: /Вера/ })).toHaveAttribute(
    "aria-selected",
    "true",
  );
  await input.press("Enter");
  await expect(palette).toBeHidden();
  await expect(
    page.getByRole("dialog", { name: /^Профиль: Вера/ }),
  ).toBeVisible();
});
