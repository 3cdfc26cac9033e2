import { expect, test, type Page } from "@playwright/test";
import { serviceUrls } from "./env";
import { resetServices } from "./serviceControl";
import { workspacePage } from "./workspacePage";

// Confirming a newly registered address on the page users load, with the code the service mailed.

const [base] = serviceUrls;
const NOTICE =
  "Подтвердите почту: если в адресе опечатка, код для сброса пароля не дойдёт и аккаунт будет не вернуть.";

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});

async function register(page: Page, email: string) {
  await page.addInitScript((apiBase) => {
    localStorage.setItem("pelk:api-base", apiBase);
    localStorage.setItem("pelk:mic-setup", "done");
  }, base);
  await page.goto(workspacePage);
  await page.getByRole("tab", { name: "Регистрация" }).click();
  await page.getByLabel("Ваше имя").fill("Новенькая");
  await page.getByLabel("Email").fill(email);
  await page.getByLabel("Пароль").fill("new-pass-12");
  await page.getByRole("button", { name: "Зарегистрироваться" }).click();
  await expect(page.locator(".workspace")).toBeVisible();
}

test("a new account confirms its address with the mailed code; a short code is refused before sending", async ({
  page,
  request,
}) => {
  const email = "fresh@pelk.test";
  await register(page, email);
  await expect(page.getByText(NOTICE)).toBeVisible();
  await page.getByRole("button", { name: "Подтвердить", exact: true }).click();
  const dialog = page.getByRole("dialog", { name: "Проверьте адрес" });
  await expect(dialog.getByText(email)).toBeVisible();
  await dialog.getByRole("button", { name: "Отправить код" }).click();

  const coded = page.getByRole("dialog", { name: "Код из письма" });
  await expect(
    coded.getByRole("button", { name: /^Прислать ещё раз через \d+ с$/ }),
  ).toBeDisabled();
  const outbox = (await (
    await request.get(`${base}/__control/outbox`)
  ).json()) as { to: string; kind: string; code: string }[];
  const code = outbox.find(
    (m) => m.to === email && m.kind === "email-verify",
  )!.code;

  const field = coded.getByRole("textbox");
  await field.fill(code.slice(0, 5));
  await field.press("Enter");
  await expect(coded.getByRole("alert")).toHaveText("Код: 6 цифр из письма");
  await field.fill(code);
  await expect(page.getByText("Почта подтверждена")).toBeVisible();
  await expect(coded).toHaveCount(0);
  await expect(page.getByText(NOTICE)).toHaveCount(0);
});

test("«Позже» hides the notice, also after a reload", async ({ page }) => {
  await register(page, "later@pelk.test");
  await expect(page.getByText(NOTICE)).toBeVisible();
  await page.getByRole("button", { name: "Позже", exact: true }).click();
  await expect(page.getByText(NOTICE)).toHaveCount(0);
  await page.reload();
  await expect(page.locator(".workspace")).toBeVisible();
  await expect(page.getByText(NOTICE)).toHaveCount(0);
});
