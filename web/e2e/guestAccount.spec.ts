import { expect, test, type Page } from "@playwright/test";
import { serviceUrls } from "./env";
import { solidPng } from "./pngFixture";
import { resetServices, seeded } from "./serviceControl";
import { accountOf } from "./settingsPage";
import { shootBothDesigns } from "./designShots";
import { throughSteam } from "./steamLink";
import { enterAsGuest } from "./workspacePage";

// A guest's settings on the page users load: six tabs, an avatar uploaded as picked, and
// Steam linked to keep the account.

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});

/** Enters the seeded community as a guest and opens the settings. */
async function guestSettings(page: Page) {
  await enterAsGuest(page, "Гость Вечера");
  await page.getByRole("button", { name: "Настройки" }).click();
  return page.getByRole("dialog", { name: "Настройки" });
}

test("a guest sees six tabs with «Аккаунт»; a 6 MB picture is refused in place, a PNG is uploaded", async ({
  page,
}) => {
  const dialog = await guestSettings(page);
  await expect(dialog.getByRole("tab")).toHaveText([
    "Голос",
    "Клавиши",
    "Звуки",
    "Мероприятия",
    "Аккаунт",
    "Приложение",
  ]);
  await dialog.getByRole("tab", { name: "Аккаунт" }).click();
  const uploads: string[] = [];
  page.on("request", (r) => {
    if (r.url().endsWith("/api/auth/me/avatar")) uploads.push(r.method());
  });
  const file = dialog.getByLabel("Файл картинки");
  const big = solidPng(8, 8, [1, 2, 3]);
  await file.setInputFiles({
    name: "big.png",
    mimeType: "image/png",
    buffer: Buffer.concat([big, Buffer.alloc(6 * 1024 * 1024)]),
  });
  await expect(dialog.getByRole("alert")).toHaveText("Картинка больше 5 МБ");
  expect(uploads).toEqual([]);

  await file.setInputFiles({
    name: "me.png",
    mimeType: "image/png",
    buffer: solidPng(64, 64, [30, 120, 200]),
  });
  await expect(dialog.getByRole("status")).toHaveText("Аватар обновлён");
  expect(uploads).toEqual(["PUT"]);
  await expect(
    dialog.getByRole("button", { name: "Сменить аватар" }),
  ).toBeVisible();
});

test("a guest links Steam from «Аккаунт» and keeps the account; a Steam another account holds is refused in place", async ({
  page,
  request,
}) => {
  // Steam's sign-in is polled every two seconds, twice here.
  test.setTimeout(90_000);
  const alice = await accountOf(request, seeded.alice);
  await throughSteam(request, alice.headers);
  const dialog = await guestSettings(page);
  await dialog.getByRole("tab", { name: "Аккаунт" }).click();
  const link = async () => {
    const popupOpened = page.waitForEvent("popup");
    await dialog.getByRole("button", { name: "Привязать Steam" }).click();
    const popup = await popupOpened;
    await popup.waitForURL(/\/openid\/login\?/);
    await popup.getByRole("button", { name: "Войти" }).click();
  };

  await link();
  await expect(dialog.getByRole("alert")).toHaveText(
    "Этот Steam уже привязан к другому аккаунту",
    { timeout: 20_000 },
  );
  await request.delete(`${serviceUrls[0]}/api/auth/steam`, {
    headers: alice.headers,
  });

  await link();
  await expect(dialog.getByRole("tab", { name: "Приватность" })).toBeVisible({
    timeout: 20_000,
  });
  await expect(dialog.getByRole("tab", { name: "Профиль" })).toBeVisible();
  await dialog.getByRole("tab", { name: "Профиль" }).click();
  await expect(
    dialog.getByText("Steam привязан · можно входить через Steam"),
  ).toBeVisible();
  await expect(
    dialog.getByText(
      "Отвязать Steam можно, когда привязан email: иначе войти будет нечем.",
    ),
  ).toBeVisible();
});

test("a guest links an email in «Вход» and is told so as the account becomes a full one", async ({
  page,
}, info) => {
  const dialog = await guestSettings(page);
  await dialog.getByRole("tab", { name: "Аккаунт" }).click();
  const signIn = dialog.getByRole("region", { name: "Вход" });
  await expect(signIn).toContainText("Сейчас вы гость.");
  await shootBothDesigns(page, info, "guest-sign-in");
  await signIn.getByLabel("Email", { exact: true }).fill("guest@pelk.test");
  await signIn.getByLabel("Пароль").fill("guest-pass-1");
  await signIn.getByRole("button", { name: "Привязать email" }).click();
  // The account is a full one now: its profile tab takes the guest's place, and the
  // success stays in view as a toast.
  await expect(
    page.locator(".toast-text", { hasText: "Email привязан" }),
  ).toBeVisible();
  await expect(dialog.getByRole("tab", { name: "Профиль" })).toBeVisible();
  await expect(dialog.getByRole("tab", { name: "Приватность" })).toBeVisible();
});
