import { expect, test } from "@playwright/test";
import { serviceUrls } from "./env";
import { solidPng } from "./pngFixture";
import { resetServices, seeded } from "./serviceControl";
import { workspacePage } from "./workspacePage";

// A guest's settings on the page users load: six tabs, and an avatar uploaded as picked.

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});

test("a guest sees six tabs with «Аккаунт»; a 6 MB picture is refused in place, a PNG is uploaded", async ({
  page,
}) => {
  await page.addInitScript((apiBase) => {
    localStorage.setItem("pelk:api-base", apiBase);
    localStorage.setItem("pelk:mic-setup", "done");
  }, serviceUrls[0]);
  await page.goto(`${workspacePage}?invite=${seeded.invite}&keep=1`);
  await page.getByLabel("Ваше имя").fill("Гость Вечера");
  await page.getByRole("button", { name: "Войти гостем" }).click();
  await expect(page.locator(".workspace")).toBeVisible();

  await page.getByRole("button", { name: "Настройки" }).click();
  const dialog = page.getByRole("dialog", { name: "Настройки" });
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
