import { expect, test, type Page } from "@playwright/test";
import { serviceUrls } from "./env";
import { resetServices, seeded, setModes } from "./serviceControl";

// The sign-in screens of the built web version against the development service.

const [A] = serviceUrls;

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});

function watchErrors(page: Page) {
  const errors: string[] = [];
  page.on("pageerror", (e) => errors.push(e.message));
  return errors;
}

const signedInAs = (page: Page, name: string) =>
  expect(
    page.getByRole("button", {
      name: new RegExp(`^Статус и профиль: ${name},`),
    }),
  ).toBeVisible();

async function signOut(page: Page) {
  await page.getByRole("button", { name: "Настройки" }).click();
  await page.getByRole("button", { name: "Выйти из аккаунта" }).click();
  await page.getByRole("button", { name: "Выйти", exact: true }).click();
}

async function signIn(page: Page, who: { email: string; password: string }) {
  await page.getByLabel("Email").fill(who.email);
  await page.getByLabel("Пароль").fill(who.password);
  await page.getByRole("button", { name: "Войти", exact: true }).click();
}

test("sign in, reload keeps the session, sign out returns to the login", async ({
  page,
}) => {
  const errors = watchErrors(page);
  await page.goto("/");
  await expect(page.getByRole("heading", { name: "Вход" })).toBeVisible();
  await signIn(page, seeded.alice);
  await signedInAs(page, "Алиса");
  await expect(
    page
      .getByRole("navigation", { name: "Сообщества" })
      .getByRole("button", { name: /Клуб pelk/ }),
  ).toBeVisible();

  await page.reload();
  await signedInAs(page, "Алиса");

  await signOut(page);
  await expect(page.getByRole("heading", { name: "Вход" })).toBeVisible();
  await page.reload();
  await expect(page.getByRole("heading", { name: "Вход" })).toBeVisible();
  const stored = await page.evaluate(() =>
    localStorage.getItem("ramb-lora:session"),
  );
  expect(JSON.parse(stored!)).toEqual({ apiBase: A, token: null });
  expect(errors).toEqual([]);
});

test("the service's refusal is shown as it came", async ({ page }) => {
  await page.goto("/");
  await signIn(page, { email: seeded.alice.email, password: "wrong-password" });
  await expect(page.getByRole("alert")).toHaveText("Неверная почта или пароль");
  await expect(
    page.getByRole("button", { name: "Войти", exact: true }),
  ).toBeEnabled();
});

test("a refused stored token leads to the login screen", async ({ page }) => {
  await page.addInitScript((base) => {
    if (!sessionStorage.getItem("planted")) {
      sessionStorage.setItem("planted", "1");
      localStorage.setItem(
        "ramb-lora:session",
        JSON.stringify({ apiBase: base, token: "forged" }),
      );
    }
  }, A);
  await page.goto("/");
  await expect(page.getByRole("heading", { name: "Вход" })).toBeVisible();
  const stored = await page.evaluate(() =>
    localStorage.getItem("ramb-lora:session"),
  );
  expect(JSON.parse(stored!).token).toBeNull();
});

test("registration, and a taken address", async ({ page }) => {
  await page.goto("/");
  await page.getByRole("tab", { name: "Регистрация" }).click();
  await expect(page.getByText("Не короче 8 символов")).toBeVisible();
  await page.getByLabel("Ваше имя").fill("Даша");
  await page.getByLabel("Email").fill("dasha@pelk.test");
  await page.getByLabel("Пароль").fill("dasha-pass-1");
  await page.getByRole("button", { name: "Зарегистрироваться" }).click();
  await signedInAs(page, "Даша");
  await signOut(page);

  await page.getByRole("tab", { name: "Регистрация" }).click();
  await page.getByLabel("Ваше имя").fill("Другая Даша");
  await page.getByLabel("Email").fill("dasha@pelk.test");
  await page.getByLabel("Пароль").fill("dasha-pass-2");
  await page.getByRole("button", { name: "Зарегистрироваться" }).click();
  await expect(page.getByRole("alert")).toHaveText("Эта почта уже занята");
});

test("guest entry from an invite link shows the community and joins it", async ({
  page,
}) => {
  const errors = watchErrors(page);
  await page.goto(`/?invite=${seeded.invite}&keep=1`);
  await expect(page.getByText("Вас пригласили в сообщество")).toBeVisible();
  await expect(page.getByRole("heading", { name: "Клуб pelk" })).toBeVisible();
  await expect(page.getByText(/^\d+ участник(а|ов)?$/)).toBeVisible();
  await expect(page.getByRole("tab", { name: "Гостем" })).toHaveAttribute(
    "aria-selected",
    "true",
  );
  // The web version offers the desktop client for the same invite.
  await expect(
    page.getByRole("link", { name: "Открыть в приложении" }),
  ).toHaveAttribute("href", `pelk://invite/${seeded.invite}`);
  await page.getByLabel("Ваше имя").fill("Гость Вечера");
  await page.getByRole("button", { name: "Войти гостем" }).click();
  await signedInAs(page, "Гость Вечера");
  await expect(page.getByText("Вы в сообществе «Клуб pelk»")).toBeVisible();
  await expect(page).toHaveURL(/\/\?keep=1$/);
  expect(errors).toEqual([]);
});

test("an invite that cannot be previewed still allows guest entry", async ({
  page,
}) => {
  await page.goto("/?invite=nosuchcode");
  await expect(
    page.getByRole("heading", { name: "Приглашение" }),
  ).toBeVisible();
  await expect(page.getByRole("alert")).toHaveText(
    "Приглашение не найдено или устарело",
  );
  await page.getByLabel("Ваше имя").fill("Кто-то");
  await page.getByRole("button", { name: "Войти гостем" }).click();
  await expect(page.getByRole("alert")).toHaveText(
    "Приглашение не найдено или истекло",
  );
});

test("password reset with the mailed code", async ({ page, request }) => {
  await page.goto("/");
  await page.getByRole("button", { name: "Забыли пароль?" }).click();
  await expect(
    page.getByRole("heading", { name: "Новый пароль" }),
  ).toBeVisible();
  await expect(page.getByRole("tab")).toHaveCount(0);
  await page.getByLabel("Email").fill("vera@pelk.test");
  await page.getByRole("button", { name: "Прислать код" }).click();

  await expect(
    page.getByText("Если vera@pelk.test есть в pelk, туда пришёл код.", {
      exact: false,
    }),
  ).toBeVisible();
  const resend = page.getByRole("button", {
    name: /^Прислать код ещё раз через \d+ с$/,
  });
  await expect(resend).toBeDisabled();

  const code = page.getByRole("textbox", { name: "Код из письма" });
  await expect(code).toBeFocused();
  await code.fill("12a3");
  await expect(code).toHaveValue("123");
  await page.getByLabel("Новый пароль").fill("vera-pass-2");
  await page.getByRole("button", { name: "Сменить пароль и войти" }).click();
  await expect(page.getByRole("alert")).toHaveText("Код: 6 цифр из письма");

  const outbox = (await (
    await request.get(`${A}/__control/outbox`)
  ).json()) as { code: string }[];
  await code.fill(outbox.at(-1)!.code);
  await page.getByRole("button", { name: "Сменить пароль и войти" }).click();
  await signedInAs(page, "Вера");

  await signOut(page);
  await signIn(page, { email: "vera@pelk.test", password: "vera-pass-2" });
  await signedInAs(page, "Вера");
});

test("a wrong reset code shows the service's text; back to the login clears the form", async ({
  page,
}) => {
  await page.goto("/");
  await page.getByRole("button", { name: "Забыли пароль?" }).click();
  await page.getByLabel("Email").fill("vera@pelk.test");
  await page.getByRole("button", { name: "Прислать код" }).click();
  await page.getByRole("textbox", { name: "Код из письма" }).fill("000000");
  await page.getByLabel("Новый пароль").fill("vera-pass-2");
  await page.getByRole("button", { name: "Сменить пароль и войти" }).click();
  await expect(page.getByRole("alert")).toHaveText(
    "Неверный или устаревший код",
  );
  await page.getByRole("button", { name: "Другой email" }).click();
  await expect(page.getByRole("alert")).toHaveCount(0);
  await expect(page.getByLabel("Email")).toHaveValue("vera@pelk.test");
  await page.getByRole("button", { name: "Назад ко входу" }).click();
  await expect(page.getByRole("heading", { name: "Вход" })).toBeVisible();
});

test.describe("Steam", () => {
  test("signs in through the page opened in a prepared tab", async ({
    page,
  }) => {
    await page.goto("/");
    const popupOpened = page.waitForEvent("popup");
    await page.getByRole("button", { name: "Войти через Steam" }).click();
    const popup = await popupOpened;
    await expect(
      page.getByRole("button", { name: "Ждём подтверждения в Steam…" }),
    ).toBeDisabled();
    await expect(
      page.getByText("Откроется страница Steam в браузере.", { exact: false }),
    ).toBeVisible();
    await popup.waitForURL(/\/openid\/login\?/);
    expect(await popup.evaluate(() => window.opener)).toBeNull();
    await popup.getByRole("button", { name: "Войти" }).click();
    await signedInAs(page, "Игрок Steam");
  });

  test("a refusal on Steam's page ends with its reason", async ({ page }) => {
    await page.goto("/");
    const popupOpened = page.waitForEvent("popup");
    await page.getByRole("button", { name: "Войти через Steam" }).click();
    const popup = await popupOpened;
    await popup.waitForURL(/\/openid\/login\?/);
    await popup.getByRole("button", { name: "Отказать" }).click();
    await expect(page.getByRole("alert")).toHaveText(
      "Вход через Steam отменён",
    );
    await expect(
      page.getByRole("button", { name: "Войти через Steam" }),
    ).toBeEnabled();
  });

  test("when the service cannot start it, the prepared tab is closed again", async ({
    page,
    request,
  }) => {
    await page.goto("/");
    await setModes(request, A, { down: true });
    const popupOpened = page.waitForEvent("popup");
    await page.getByRole("button", { name: "Войти через Steam" }).click();
    const popup = await popupOpened;
    await expect(page.getByRole("alert")).toHaveText(
      "Не удалось связаться с сервером",
    );
    await expect.poll(() => popup.isClosed()).toBe(true);
  });
});
