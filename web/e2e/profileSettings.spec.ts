import { expect, test, type Page } from "@playwright/test";
import { serviceUrls } from "./env";
import { solidPng } from "./pngFixture";
import { resetServices, seeded } from "./serviceControl";
import { accountOf, openSettings } from "./settingsPage";
import { throughSteam } from "./steamLink";
import { shootBothDesigns } from "./designShots";
import { closePersonContexts, signedIn } from "./workspacePage";

// The profile tab on the page users load: the card background editor, the linked Steam
// account, the featured badge and the status, each reaching the service and other people.

const [base] = serviceUrls;
// Steam's sign-in is polled every two seconds; the service answers within a poll or two.
const STEAM_WAIT = { timeout: 20_000 };

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

const memberRow = (page: Page, name: string) =>
  page
    .getByRole("complementary", { name: "Участники" })
    .locator(".member-item", { hasText: name });

test("a banner picture cropped in the page shows on Алиса's card for Вера; a colour saved over it removes it", async ({
  browser,
  request,
}, info) => {
  // Two people sign in, which takes most of the time on a slow machine.
  test.setTimeout(90_000);
  const alice = await signedIn(browser, seeded.alice);
  const settings = await openSettings(alice, "Профиль");
  await settings.getByRole("button", { name: "Картинка" }).click();
  const editor = alice.getByRole("dialog", { name: "Фон карточки" });
  await expect(editor.getByRole("tab", { name: "Цвет" })).toHaveAttribute(
    "aria-selected",
    "true",
  );
  await editor.getByRole("tab", { name: "Картинка" }).click();
  await editor.getByLabel("Файл картинки").setInputFiles({
    name: "strip.png",
    mimeType: "image/png",
    buffer: solidPng(800, 400, [40, 120, 200]),
  });
  const frame = editor.getByRole("group", {
    name: "Кадр: тяните мышью или двигайте стрелками",
  });
  await expect(frame).toBeVisible();
  await frame.press("ArrowDown");
  await alice.screenshot({ path: info.outputPath("banner-crop.png") });
  await editor.getByRole("button", { name: "Сохранить" }).click();
  await expect(alice.getByText("Фон карточки сохранён")).toBeVisible();
  await expect(editor).toHaveCount(0);
  await expect(settings.locator(".card-banner.has-image")).toBeVisible();

  const vera = await signedIn(browser, seeded.vera);
  await memberRow(vera, "Алиса").locator(".member-open").click();
  const card = vera.getByRole("dialog", { name: "Профиль: Алиса" });
  await expect(card.locator(".card-banner.has-image")).toHaveAttribute(
    "style",
    /\/api\/pictures\//,
  );
  await vera.screenshot({ path: info.outputPath("banner-card.png") });

  await settings.getByRole("button", { name: "Картинка" }).click();
  await expect(editor.getByRole("tab", { name: "Картинка" })).toHaveAttribute(
    "aria-selected",
    "true",
  );
  await expect(
    editor.getByRole("button", { name: "Убрать картинку" }),
  ).toBeVisible();
  await editor.getByRole("tab", { name: "Цвет" }).click();
  await expect(
    editor.getByText("Сейчас у вас картинка, с цветом она уберётся."),
  ).toBeVisible();
  await editor.getByRole("textbox", { name: "Свой цвет, hex" }).fill("a8403a");
  await expect(
    editor.getByRole("textbox", { name: "Свой цвет, hex" }),
  ).toHaveValue("#A8403A");
  await expect(editor.getByRole("radio", { name: "Красный" })).toBeChecked();
  await alice.screenshot({ path: info.outputPath("banner-colour.png") });
  await editor.getByRole("button", { name: "Сохранить" }).click();
  await expect(editor).toHaveCount(0);
  expect(await (await accountOf(request, seeded.alice)).me()).toMatchObject({
    banner_url: null,
    banner_color: "#a8403a",
  });
});

test("Steam is linked through its sign-in page, lends its name and is let go after a question", async ({
  browser,
  request,
}, info) => {
  // The page waits for Steam's answer by asking every two seconds.
  test.setTimeout(90_000);
  const alice = await signedIn(browser, seeded.alice);
  const settings = await openSettings(alice, "Профиль");
  const popupOpened = alice.waitForEvent("popup");
  await settings.getByRole("button", { name: "Привязать Steam" }).click();
  const popup = await popupOpened;
  await expect(
    settings.getByRole("button", { name: "Ждём подтверждения в Steam…" }),
  ).toBeDisabled();
  await popup.waitForURL(/\/openid\/login\?/);
  await popup.getByRole("button", { name: "Войти" }).click();
  await expect(
    settings.getByText("Steam привязан · можно входить через Steam"),
  ).toBeVisible(STEAM_WAIT);
  await alice.screenshot({ path: info.outputPath("steam-linked.png") });

  await settings
    .getByRole("button", { name: "Взять ник «Игрок Steam»" })
    .click();
  await expect(alice.getByText("Ник взят из Steam")).toBeVisible();
  await expect(
    settings.getByRole("button", { name: /^Взять ник/ }),
  ).toHaveCount(0);
  // The form follows the name taken: nothing looks unsaved, nothing can write the old back.
  await expect(
    settings.getByRole("textbox", { name: /^Имя в карточке/ }),
  ).toHaveValue("Игрок Steam");
  await expect(
    settings.getByRole("region", { name: "Несохранённые изменения" }),
  ).toHaveCount(0);
  const me = await accountOf(request, seeded.alice);
  expect(await me.me()).toMatchObject({
    display_name: "Игрок Steam",
    steam: { name: "Игрок Steam" },
  });

  await settings.getByRole("button", { name: "Отвязать Steam" }).click();
  const question = alice.getByRole("dialog", { name: "Отвязать Steam?" });
  await expect(question).toContainText("alice@pelk.test");
  await question.getByRole("button", { name: "Отвязать" }).click();
  await expect(alice.getByText("Steam отвязан")).toBeVisible();
  await expect(
    settings.getByRole("button", { name: "Привязать Steam" }),
  ).toBeVisible();
  expect((await me.me()).steam).toBeNull();
});

test("with Steam linked, the avatar editor takes its avatar and the privacy tab sets who sees it", async ({
  browser,
  request,
}) => {
  const me = await accountOf(request, seeded.alice);
  await throughSteam(request, me.headers);
  const alice = await signedIn(browser, seeded.alice);
  const settings = await openSettings(alice, "Профиль");

  await settings.getByRole("button", { name: "Сменить аватар…" }).click();
  const avatar = alice.getByRole("dialog", { name: "Аватар" });
  await avatar.getByRole("tab", { name: "Из Steam" }).click();
  await expect(avatar.getByText("Аватар из привязанного Steam")).toBeVisible();
  await avatar
    .getByRole("button", { name: "Поставить аватар из Steam" })
    .click();
  await expect(alice.getByText("Аватар взят из Steam")).toBeVisible();
  await expect(avatar).toHaveCount(0);
  await expect(
    settings.getByRole("button", { name: "Взять аватар из Steam" }),
  ).toHaveCount(0);
  const linked = await me.me();
  expect(linked.avatar_url).toBe(linked.steam.avatar_url);

  await settings.getByRole("tab", { name: "Приватность" }).click();
  const visibility = settings.getByRole("group", {
    name: /Кому видно Steam в карточке/,
  });
  await visibility.getByText("Друзьям", { exact: true }).click();
  await expect
    .poll(async () => (await me.me()).steam_visibility)
    .toBe("friends");
});

test("Вера features a badge she was given and sets a status; Алиса sees the badge in the members list", async ({
  browser,
  request,
}, info) => {
  // Two people sign in, which takes most of the time on a slow machine.
  test.setTimeout(90_000);
  const owner = await accountOf(request, seeded.alice);
  const veraAccount = await accountOf(request, seeded.vera);
  const [community] = await (
    await request.get(`${base}/api/communities`, { headers: owner.headers })
  ).json();
  const badge = await (
    await request.post(`${base}/api/communities/${community.id}/badges`, {
      headers: owner.headers,
      data: {
        name: "Капитан",
        description: "Ведёт основу",
        icon: "crown",
        color: "amber",
      },
    })
  ).json();
  await request.put(
    `${base}/api/communities/${community.id}/members/${veraAccount.id}/badges/${badge.id}`,
    { headers: owner.headers },
  );

  const alice = await signedIn(browser, seeded.alice);
  const vera = await signedIn(browser, seeded.vera);
  const settings = await openSettings(vera, "Профиль");
  const picker = settings.getByRole("group", { name: "Бейдж рядом с ником" });
  await expect(picker.getByRole("radio", { name: "Без бейджа" })).toBeChecked();
  await picker.getByText("Ведёт основу").click();
  await expect(picker.getByRole("radio", { name: /Капитан/ })).toBeChecked();
  await expect
    .poll(async () => (await veraAccount.me()).badge?.id)
    .toBe(badge.id);
  await expect(
    memberRow(alice, "Вера").getByRole("img", {
      name: "бейдж: Капитан, от сообщества",
    }),
  ).toBeVisible();

  await settings.getByRole("radio", { name: "Не беспокоить" }).click();
  await expect.poll(async () => (await veraAccount.me()).status).toBe("dnd");
  await expect(
    vera.getByRole("button", {
      name: /^Статус и профиль: Вера, не беспокоить/,
    }),
  ).toBeVisible();
  await vera.screenshot({ path: info.outputPath("profile-tab.png") });
});

test("the handle row shows Алиса's profile link and copies it whole", async ({
  browser,
}, info) => {
  const alice = await signedIn(browser, seeded.alice);
  const settings = await openSettings(alice, "Профиль");
  const copy = settings.getByRole("button", {
    name: "Скопировать ссылку на профиль",
  });
  await expect(copy).toHaveAttribute("data-tip", "Скопировать ссылку");
  const shown = settings.locator(".profile-link");
  await expect(shown).toHaveText(/alice$/);
  await shootBothDesigns(alice, info, "handle-row");
  await copy.click();
  await expect(alice.getByText("Ссылка на профиль скопирована")).toBeVisible();
  const copied = await alice.evaluate(() => navigator.clipboard.readText());
  expect(copied).toMatch(/^https?:\/\//);
  expect(copied.replace(/^https?:\/\//, "")).toBe(await shown.textContent());
});

test("Вера's bar shows her community's badge only while that community is on screen", async ({
  browser,
  request,
}, info) => {
  const owner = await accountOf(request, seeded.alice);
  const veraAccount = await accountOf(request, seeded.vera);
  const [club] = await (
    await request.get(`${base}/api/communities`, { headers: owner.headers })
  ).json();
  const badge = await (
    await request.post(`${base}/api/communities/${club.id}/badges`, {
      headers: owner.headers,
      data: { name: "Капитан", description: "", icon: "crown", color: "teal" },
    })
  ).json();
  await request.put(
    `${base}/api/communities/${club.id}/members/${veraAccount.id}/badges/${badge.id}`,
    { headers: owner.headers },
  );
  await request.put(`${base}/api/auth/me/badge`, {
    headers: veraAccount.headers,
    data: { badge_id: badge.id },
  });
  await request.post(`${base}/api/communities`, {
    headers: veraAccount.headers,
    data: { name: "Тихая гавань" },
  });

  const vera = await signedIn(browser, seeded.vera);
  const community = (name: RegExp) =>
    vera
      .getByRole("navigation", { name: "Сообщества" })
      .getByRole("button", { name });
  const mark = vera.locator(".me-bar .badge-mark");
  await community(/Клуб pelk/).click();
  await expect(mark).toHaveAttribute(
    "aria-label",
    "бейдж: Капитан, от сообщества",
  );
  await shootBothDesigns(vera, info, "me-bar-badge");

  await community(/Тихая гавань/).click();
  await expect(vera.locator(".sidebar-title")).toHaveText("Тихая гавань");
  await expect(mark).toHaveCount(0);
  await community(/Клуб pelk/).click();
  await expect(mark).toHaveCount(1);
  await vera
    .getByRole("button", { name: /^Друзья и личные сообщения/ })
    .click();
  await expect(mark).toHaveCount(0);
});
