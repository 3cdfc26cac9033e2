import { expect, test } from "@playwright/test";
import { shootBothDesigns } from "./designShots";
import { tokenValue } from "./designSwitch";
import { serviceUrls } from "./env";
import { resetServices, seeded } from "./serviceControl";
import { accountOf, openSettings, VERSION } from "./settingsPage";
import { closePersonContexts, signedIn } from "./workspacePage";

// The settings dialog on the page users load: its tabs, and settings that reach the service.

const [base] = serviceUrls;

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

test("every tab opens in both designs, the guest-free user sees all seven", async ({
  browser,
}, info) => {
  const page = await signedIn(browser, seeded.alice);
  const dialog = await openSettings(page, "Голос");
  await expect(dialog.getByRole("tab")).toHaveText([
    "Голос",
    "Клавиши",
    "Звуки",
    "Мероприятия",
    "Профиль",
    "Приватность",
    "Приложение",
  ]);
  for (const tab of [
    "Голос",
    "Клавиши",
    "Звуки",
    "Мероприятия",
    "Профиль",
    "Приватность",
    "Приложение",
  ]) {
    await dialog.getByRole("tab", { name: tab }).click();
    await expect(
      dialog.getByRole("heading", { name: tab, level: 3 }),
    ).toBeVisible();
    await shootBothDesigns(page, info, `settings-${tab}`);
  }
  await expect(
    dialog.getByText("Веб-версия, обновляется сама при перезагрузке страницы"),
  ).toBeVisible();
  await expect(
    dialog.getByRole("button", { name: "Проверить обновления" }),
  ).toHaveCount(0);
});

test("«Только друзья» chosen in the privacy tab makes Алиса's direct message to Вера fail at the service", async ({
  browser,
  request,
}) => {
  const alice = await accountOf(request, seeded.alice);
  const veraId = (await accountOf(request, seeded.vera)).id;
  const open = () =>
    request.post(`${base}/api/dms`, {
      headers: alice.headers,
      data: { user_id: veraId },
    });
  expect((await open()).status()).toBe(200);

  const vera = await signedIn(browser, seeded.vera);
  const dialog = await openSettings(vera, "Приватность");
  await dialog.getByText("Только друзья", { exact: true }).click();
  await expect(
    dialog.getByRole("radio", { name: "Только друзья" }),
  ).toBeChecked();
  await expect.poll(async () => (await open()).status()).toBe(403);
  expect((await (await open()).json()).detail).toBe(
    "Этот человек принимает сообщения только от друзей",
  );
  // The choice came back from the service, so a reopened tab shows it.
  await dialog.getByRole("tab", { name: "Профиль" }).click();
  await dialog.getByRole("tab", { name: "Приватность" }).click();
  await expect(
    dialog.getByRole("radio", { name: "Только друзья" }),
  ).toBeChecked();
});

test("sound previews are disabled at volume 0 and come back above it", async ({
  browser,
}) => {
  const page = await signedIn(browser, seeded.alice);
  const dialog = await openSettings(page, "Звуки");
  const previews = dialog.getByRole("button", { name: /^Прослушать: / });
  await expect(previews).toHaveCount(3);
  const slider = dialog.getByRole("slider", { name: "Громкость звуков" });
  await slider.fill("0");
  for (const preview of await previews.all())
    await expect(preview).toBeDisabled();
  await expect(dialog.getByText("Громкость звуков: 0%")).toBeVisible();
  await slider.fill("40");
  for (const preview of await previews.all())
    await expect(preview).toBeEnabled();
  expect(
    await page.evaluate(
      () => JSON.parse(localStorage.getItem("pelk:sounds")!).volume,
    ),
  ).toBe(0.4);
});

test("a key rebound in «Клавиши» goes to the voice engine and is there after a reload", async ({
  browser,
}) => {
  const page = await signedIn(browser, seeded.alice);
  let dialog = await openSettings(page, "Клавиши");
  await dialog
    .getByRole("button", { name: "Клавиша выключения звука: не назначена" })
    .click();
  await page.keyboard.press("Control+Shift+J");
  const bound = "Клавиша выключения звука: Ctrl+Shift+J";
  await expect(dialog.getByRole("button", { name: bound })).toBeVisible();
  // A clash is refused with the other action's name.
  await dialog
    .getByRole("button", { name: "Клавиша выключения микрофона: не назначена" })
    .click();
  await page.keyboard.press("Control+Shift+J");
  await expect(dialog.getByText(/уже занята: «Выключить звук»/)).toBeVisible();
  await page.reload();
  dialog = await openSettings(page, "Клавиши");
  await expect(dialog.getByRole("button", { name: bound })).toBeVisible();
});

test("a profile saved in the settings reaches the service; a taken handle keeps the bar with the service's reason", async ({
  browser,
  request,
}) => {
  const page = await signedIn(browser, seeded.alice);
  const dialog = await openSettings(page, "Профиль");
  const vera = await (
    await request.get(`${base}/api/auth/me`, {
      headers: (await accountOf(request, seeded.vera)).headers,
    })
  ).json();
  const name = dialog.getByRole("textbox", { name: /Имя в карточке/ });
  await name.fill("  Алиса   Новая ");
  const handle = dialog.locator(".handle-input input");
  await handle.fill(`@${vera.handle.toUpperCase()}`);
  const bar = dialog.getByRole("region", { name: "Несохранённые изменения" });
  await expect(bar).toBeVisible();
  await expect(dialog.locator(".handle-check.is-bad")).toBeVisible();
  await expect(bar.getByRole("button", { name: "Сохранить" })).toBeDisabled();
  await bar.getByRole("button", { name: "Сбросить" }).click();
  await expect(bar).toHaveCount(0);

  await name.fill("  Алиса   Новая ");
  await bar.getByRole("button", { name: "Сохранить" }).click();
  await expect(page.getByText("Профиль сохранён")).toBeVisible();
  await expect(bar).toHaveCount(0);
  const me = await (
    await request.get(`${base}/api/auth/me`, {
      headers: (await accountOf(request, seeded.alice)).headers,
    })
  ).json();
  expect(me.display_name).toBe("Алиса Новая");
});

test("«Сменить ник» in the nickname notice and «Профиль…» in the status menu open the settings on «Профиль»", async ({
  browser,
  request,
}, info) => {
  const who = { email: "nika@pelk.test", password: "nika-pass-1" };
  const registered = await request.post(`${base}/api/auth/register`, {
    headers: VERSION,
    data: { ...who, display_name: "Ника" },
  });
  expect((await registered.json()).user).toMatchObject({
    handle: "nika",
    handle_auto: true,
  });
  const page = await signedIn(browser, who);
  const profileOpen = async () => {
    const dialog = page.getByRole("dialog", { name: "Настройки" });
    await expect(dialog.getByRole("tab", { name: "Профиль" })).toHaveAttribute(
      "aria-selected",
      "true",
    );
    await expect(
      dialog.getByRole("heading", { name: "Профиль", level: 3 }),
    ).toBeVisible();
    return dialog;
  };

  // The e-mail notice comes first; put off, it makes room for the nickname one.
  await page.getByRole("button", { name: "Позже", exact: true }).click();
  await page.getByRole("button", { name: "Сменить ник" }).click();
  let dialog = await profileOpen();
  const handle = dialog.locator(".handle-input input");
  await expect(handle).toHaveValue("nika");
  await handle.fill("nika_new");
  const free = dialog.locator(".handle-check.is-ok");
  await expect(free).toBeVisible();
  // A free handle is marked in the design's own colour for good news.
  for (const design of ["classic", "v2-light"]) {
    await page.evaluate(
      (d) => document.documentElement.setAttribute("data-design", d),
      design,
    );
    expect(await free.evaluate((mark) => getComputedStyle(mark).color)).toBe(
      await tokenValue(page, "--color-good", "color"),
    );
  }
  await shootBothDesigns(page, info, "handle-free");
  await dialog.getByRole("button", { name: "Сохранить" }).click();
  await expect(page.getByText("Профиль сохранён")).toBeVisible();
  await dialog.getByRole("button", { name: "Закрыть" }).click();
  await expect(page.getByRole("button", { name: "Сменить ник" })).toHaveCount(
    0,
  );

  await page.getByRole("button", { name: /^Статус и профиль: Ника/ }).click();
  const menu = page.getByRole("menu", { name: "Ваш статус" });
  await expect(menu).toBeVisible();
  await menu.getByRole("menuitem", { name: "Профиль…" }).click();
  dialog = await profileOpen();
  await expect(dialog.locator(".handle-input input")).toHaveValue("nika_new");
});
