import { expect, test, type Page } from "@playwright/test";
import { resetServices, seeded } from "./serviceControl";

// What the web version does instead of the desktop shell.

async function signInAsAlice(page: Page) {
  await page.goto("/");
  await page.getByLabel("Email").fill(seeded.alice.email);
  await page.getByLabel("Пароль").fill(seeded.alice.password);
  await page.getByRole("button", { name: "Войти", exact: true }).click();
}

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});

test("no title bar on the login screen; the desktop build is advertised", async ({
  page,
}) => {
  await page.goto("/");
  await expect(page.getByRole("heading", { name: "Вход" })).toBeVisible();
  await expect(page.locator(".titlebar")).toHaveCount(0);
  await expect(page.getByText("pelk для Windows")).toBeVisible();
  await expect(
    page.getByText("Рация поверх игр · версия 0.22.1"),
  ).toBeVisible();
  await expect(page.getByRole("link", { name: "Скачать" })).toHaveAttribute(
    "href",
    /\/download\/pelk-setup-0\.22\.1\.exe$/,
  );
  await expect(
    page.getByRole("link", { name: "Открыть в приложении" }),
  ).toHaveCount(0);
  // The web page runs as the main window, with its running marker and start entry.
  expect(
    await page.evaluate(() => localStorage.getItem("pelk:running")),
  ).toContain('"version":"0.22.1"');
});

test("signed in: the title bar without window buttons, its search and Ctrl+K opening the palette, the context menu kept", async ({
  page,
}) => {
  await signInAsAlice(page);
  await expect(page.locator(".titlebar")).toBeVisible();
  await expect(page.locator(".titlebar-buttons")).toHaveCount(0);
  const palette = page.getByRole("dialog", { name: "Поиск" });
  await page
    .getByRole("button", { name: /Найти канал, человека или действие/ })
    .click();
  await expect(palette).toBeVisible();
  await page.keyboard.press("Escape");
  await expect(palette).toHaveCount(0);
  await page.keyboard.press("Control+K");
  await expect(palette).toBeVisible();
  await page.keyboard.press("Control+K");
  await expect(palette).toHaveCount(0);

  const menuKept = await page.evaluate(() => {
    const event = new MouseEvent("contextmenu", {
      bubbles: true,
      cancelable: true,
    });
    document.body.dispatchEvent(event);
    return !event.defaultPrevented;
  });
  expect(menuKept).toBe(true);
});

test("a signed-in visitor with a link is offered the desktop client", async ({
  page,
}) => {
  await signInAsAlice(page);
  await expect(
    page.getByRole("button", { name: /^Статус и профиль: Алиса,/ }),
  ).toBeVisible();

  await page.goto("/?u=Vera");
  await expect(
    page.getByText("Профиль можно открыть и в приложении"),
  ).toBeVisible();
  await expect(
    page.getByRole("button", { name: "Открыть в pelk" }),
  ).toBeVisible();
  await expect(page).toHaveURL(/\/$/);
});
