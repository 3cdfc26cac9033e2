import { expect, test } from "@playwright/test";
import { shootRenderedDesigns } from "./designSwitch";
import { resetServices, seeded } from "./serviceControl";
import { closePersonContexts, signedIn } from "./workspacePage";

// The release notes on the shipped page: a user whose last seen version is older sees what
// changed since, once; a fresh install sees nothing.

test.beforeEach(async ({ request }) => resetServices(request));
test.afterEach(closePersonContexts);

const SEEN = "ramb-lora:seen-version";

test("after an update the notes of every version since the stored one show once", async ({
  browser,
}, info) => {
  const page = await signedIn(browser, seeded.alice);
  const dialog = page.getByRole("dialog", { name: "Что нового" });
  // Signing in on a fresh install is no update.
  await expect(dialog).toHaveCount(0);
  expect(await page.evaluate((key) => localStorage.getItem(key), SEEN)).toBe(
    "0.22.1",
  );

  // As if this copy had last run 0.21.0 and has just been updated.
  await page.evaluate((key) => localStorage.setItem(key, "0.21.0"), SEEN);
  await page.reload();
  await expect(dialog).toBeVisible();
  await expect(dialog.locator("section h3")).toHaveText([
    "Версия 0.22.1",
    "Версия 0.22.0",
    "Версия 0.21.1",
  ]);
  await expect(
    dialog.getByRole("region", { name: "Версия 0.22.1" }).locator("li"),
  ).toHaveText([
    "Под карточками мероприятий и опросов в чате появился отступ, следующее сообщение больше не прилипает",
    "pelk из Microsoft Store: если нужно обновиться, кнопка откроет страницу pelk в магазине",
  ]);
  const understood = dialog.getByRole("button", { name: "Понятно" });
  await expect(understood).toBeFocused();
  await shootRenderedDesigns(page, info, "whats-new");

  await understood.click();
  await expect(dialog).toHaveCount(0);
  await page.reload();
  await expect(page.locator(".workspace")).toBeVisible();
  await expect(dialog).toHaveCount(0);
});
