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

  // As if this copy had last run 0.2.0, the first version, and has just been updated.
  await page.evaluate((key) => localStorage.setItem(key, "0.2.0"), SEEN);
  await page.reload();
  await expect(dialog).toBeVisible();
  const headings = dialog.locator("section h3");
  await expect(headings).toHaveCount(46);
  await expect(headings.first()).toHaveText("Версия 0.22.1");
  await expect(headings.last()).toHaveText("Версия 0.2.1");
  await expect(dialog.locator("li")).toHaveCount(225);
  // Long notes scroll inside: the title, the newest version and the button stay in view.
  await expect(
    dialog.getByRole("heading", { name: "Что нового" }),
  ).toBeInViewport();
  await expect(headings.first()).toBeInViewport();
  await expect(
    dialog.getByRole("region", { name: "Версия 0.22.1" }).locator("li"),
  ).toHaveText([
    "Под карточками мероприятий и опросов в чате появился отступ, следующее сообщение больше не прилипает",
    "pelk из Microsoft Store: если нужно обновиться, кнопка откроет страницу pelk в магазине",
  ]);
  const understood = dialog.getByRole("button", { name: "Понятно" });
  await expect(understood).toBeFocused();
  await expect(understood).toBeInViewport();
  await shootRenderedDesigns(page, info, "whats-new");

  await understood.click();
  await expect(dialog).toHaveCount(0);
  await page.reload();
  await expect(page.locator(".workspace")).toBeVisible();
  await expect(dialog).toHaveCount(0);
});
