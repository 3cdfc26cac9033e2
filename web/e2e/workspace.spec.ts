import { expect, test, type Locator, type Page } from "@playwright/test";
import { serviceUrls } from "./env";
import {
  closePersonContexts,
  enterAsGuest,
  newPersonContext,
  rail,
  railMarkOffset,
  signedIn,
} from "./workspacePage";
import { resetServices, seeded } from "./serviceControl";
import { accountOf } from "./settingsPage";

// The signed-in workspace over the development service: the rail, creating a community,
// inviting into it and switching between communities.

const [A] = serviceUrls;

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

test("create a community, invite into it, and switch back to a mentioning one", async ({
  browser,
  request,
}) => {
  const alice = await signedIn(browser, seeded.alice);
  const club = rail(alice).getByRole("button", { name: "Клуб pelk" });
  await expect(club).toHaveAttribute("aria-current", "true");

  await rail(alice)
    .getByRole("button", { name: "Создать или вступить" })
    .click();
  await alice.getByLabel("Или создать своё").fill("Наши миксы");
  await alice.getByRole("button", { name: "Создать", exact: true }).click();
  const mixes = rail(alice).getByRole("button", { name: "Наши миксы" });
  await expect(mixes).toHaveAttribute("aria-current", "true");
  await expect(alice.locator(".sidebar-title")).toHaveText("Наши миксы");

  // Vera mentions Alice in the club while Alice looks at her new community.
  const login = await request.post(`${A}/api/auth/login`, {
    headers: { "X-Client-Version": "0.22.1" },
    data: seeded.vera,
  });
  const headers = {
    "X-Client-Version": "0.22.1",
    Authorization: `Bearer ${(await login.json()).token}`,
  };
  const [clubRecord] = await (
    await request.get(`${A}/api/communities`, { headers })
  ).json();
  const detail = await (
    await request.get(`${A}/api/communities/${clubRecord.id}`, { headers })
  ).json();
  const chat = detail.channels.find((c: { kind: string }) => c.kind === "text");
  const sent = await request.post(`${A}/api/channels/${chat.id}/messages`, {
    headers,
    data: { body: "@alice загляни" },
  });
  expect(sent.ok()).toBe(true);
  // The socket says there is something new there; the mention count comes with the list.
  await expect(
    rail(alice).getByRole("button", { name: "Клуб pelk, есть непрочитанное" }),
  ).toBeVisible();
  await alice.reload();
  await expect(mixes).toHaveAttribute("aria-current", "true");
  const mentioned = rail(alice).getByRole("button", {
    name: "Клуб pelk, упоминаний: 1",
  });
  await expect(
    mentioned.getByRole("img", { name: "упоминаний: 1" }),
  ).toBeVisible();

  // An invite into the new community, copied as a link.
  await alice.getByRole("button", { name: "Пригласить", exact: true }).click();
  const dialog = alice.getByRole("dialog", { name: "Пригласить в сообщество" });
  const code = (await dialog.locator(".invite-code code").textContent())!;
  expect(code).toMatch(/^[a-z0-9]{4,16}$/);
  await dialog
    .getByRole("button", { name: "Скопировать ссылку" })
    .last()
    .click();
  await expect(
    dialog.getByRole("button", { name: "Скопировано" }),
  ).toBeVisible();
  const copied = await alice.evaluate(() => navigator.clipboard.readText());
  expect(copied).toContain(`?invite=${code}`);
  await dialog.getByRole("button", { name: "Закрыть" }).click();

  // A second person joins with the link.
  const gleb = await signedIn(browser, seeded.gleb);
  await rail(gleb)
    .getByRole("button", { name: "Создать или вступить" })
    .click();
  await gleb.getByLabel("Вступить по приглашению").fill(copied);
  await gleb.getByRole("button", { name: "Вступить", exact: true }).click();
  await expect(
    rail(gleb).getByRole("button", { name: "Наши миксы" }),
  ).toHaveAttribute("aria-current", "true");
  // Alice sees him arrive in her community's members.
  await expect(
    alice.getByRole("complementary", { name: "Участники" }).getByText("Глеб"),
  ).toBeVisible();

  // Back to the club: it becomes the open community and its count goes away.
  await mentioned.click();
  await expect(club).toHaveAttribute("aria-current", "true");
  await expect(alice.locator(".sidebar-title")).toHaveText("Клуб pelk");
  await expect(club.locator(".badge")).toHaveCount(0);
});

/** Switches the design the way another window of the app does. */
async function useDesign(page: Page, design: string) {
  await page.evaluate((d) => {
    localStorage.setItem("pelk:design", d);
    window.dispatchEvent(new StorageEvent("storage", { key: "pelk:design" }));
  }, design);
}

test("the rail's marker sits beside the open community in both designs, a guest's rail too, and waits above the list in the home area", async ({
  browser,
  request,
}) => {
  const { headers } = await accountOf(request, seeded.alice);
  for (const name of ["Наши миксы", "Тихая гавань"])
    expect(
      (
        await request.post(`${A}/api/communities`, { headers, data: { name } })
      ).ok(),
    ).toBe(true);
  const alice = await signedIn(browser, seeded.alice);
  const beside = (item: Locator) =>
    expect.poll(() => railMarkOffset(item)).toBeLessThan(0.5);
  const club = rail(alice).getByRole("button", { name: "Клуб pelk" });
  const harbour = rail(alice).getByRole("button", { name: "Тихая гавань" });

  for (const design of ["classic", "v2-light"]) {
    await useDesign(alice, design);
    await club.click();
    await expect(club).toHaveAttribute("aria-current", "true");
    await beside(club);
    await harbour.click();
    await expect(harbour).toHaveAttribute("aria-current", "true");
    await beside(harbour);
    await rail(alice).screenshot({
      path: test.info().outputPath(`rail-${design}.png`),
    });
  }

  // With the home area open no community is active: the marker waits above the rail.
  await rail(alice)
    .getByRole("button", { name: /^Друзья и личные сообщения/ })
    .click();
  await expect(harbour).not.toHaveAttribute("aria-current");
  await expect
    .poll(() =>
      alice
        .locator(".rail-mark")
        .evaluate((mark) => mark.getBoundingClientRect().bottom),
    )
    .toBeLessThanOrEqual((await rail(alice).boundingBox())!.y);

  // A guest's rail has the logo where the home item would be.
  const guest = await (await newPersonContext(browser)).newPage();
  await enterAsGuest(guest, "Гость Вечера");
  const guestClub = rail(guest).getByRole("button", { name: "Клуб pelk" });
  await expect(guestClub).toHaveAttribute("aria-current", "true");
  await beside(guestClub);
});

test("the narrow layout's drawer closes on a channel, stays open on a community", async ({
  browser,
}) => {
  const alice = await signedIn(browser, seeded.alice);
  await alice.setViewportSize({ width: 420, height: 760 });
  const drawer = alice.locator("#nav-drawer");
  const toggle = alice.getByRole("button", { name: "Сообщества и каналы" });
  await expect(drawer).not.toHaveClass(/is-nav-open/);

  await toggle.click();
  await expect(drawer).toHaveClass(/is-nav-open/);
  await alice.getByRole("button", { name: "новости" }).click();
  await expect(drawer).not.toHaveClass(/is-nav-open/);
  await expect(alice.locator(".main-title")).toHaveText("новости");

  // A second community: switching to it keeps the drawer open to pick a channel there.
  await toggle.click();
  await rail(alice)
    .getByRole("button", { name: "Создать или вступить" })
    .click();
  await alice.getByLabel("Или создать своё").fill("Тихая гавань");
  await alice.getByRole("button", { name: "Создать", exact: true }).click();
  await expect(alice.getByRole("dialog")).toHaveCount(0);
  await toggle.click();
  await rail(alice)
    .getByRole("button", { name: /Клуб pelk/ })
    .click();
  await expect(drawer).toHaveClass(/is-nav-open/);
  await alice.screenshot({ path: test.info().outputPath("narrow-drawer.png") });
  await alice.keyboard.press("Escape");
  await expect(drawer).not.toHaveClass(/is-nav-open/);
});

// Whatever opens over the narrow layout's drawer closes the drawer, which would cover it.
for (const [what, open, shown] of [
  [
    "a channel dialog",
    async (page: Page) => {
      await page
        .getByRole("button", { name: "новости" })
        .click({ button: "right" });
      await page.getByRole("menuitem", { name: "Переименовать…" }).click();
    },
    (page: Page) => page.getByRole("dialog"),
  ],
  [
    "a profile card",
    async (page: Page) => {
      await page.keyboard.press("Control+K");
      const palette = page.getByRole("dialog", { name: "Поиск" });
      await palette
        .getByRole("textbox", { name: "Найти канал, человека или действие" })
        .fill("Вера");
      await palette.getByRole("option", { name: /Вера/ }).click();
    },
    (page: Page) => page.getByRole("dialog", { name: /^Профиль: Вера/ }),
  ],
] as const)
  test(`${what} opened from the narrow layout's drawer closes the drawer over it`, async ({
    browser,
  }) => {
    const alice = await signedIn(browser, seeded.alice);
    await alice.setViewportSize({ width: 420, height: 760 });
    const drawer = alice.locator("#nav-drawer");
    await alice.getByRole("button", { name: "Сообщества и каналы" }).click();
    await expect(drawer).toHaveClass(/is-nav-open/);
    await open(alice);
    await expect(shown(alice)).toBeVisible();
    await expect(drawer).not.toHaveClass(/is-nav-open/);
  });
