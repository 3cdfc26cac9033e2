import { expect, test, type Page } from "@playwright/test";
import { resetServices, seeded } from "./serviceControl";
import { closePersonContexts, signedIn, workspacePage } from "./workspacePage";

// People's cards on the page users load: opened from the members panel, a mention and a
// profile link, with the actions that act on the person from the card.

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

const members = (page: Page) =>
  page.getByRole("complementary", { name: "Участники" });
const card = (page: Page, name: string) =>
  page.getByRole("dialog", { name: `Профиль: ${name}` });

async function openFromMembers(page: Page, name: string) {
  await members(page)
    .locator(".member-item", { hasText: name })
    .locator(".member-open")
    .click();
  await expect(card(page, name)).toBeVisible();
  return card(page, name);
}

test("a friend request sent from one card is accepted from the other, and «Написать» opens the chat", async ({
  browser,
}) => {
  const alice = await signedIn(browser, seeded.alice);
  const vera = await signedIn(browser, seeded.vera);

  const veraCard = await openFromMembers(alice, "Вера");
  await expect(veraCard.locator(".card-handle")).toHaveText("@vera");
  await expect(veraCard.getByText("Громкость для себя")).toBeVisible();
  await veraCard.getByRole("button", { name: "Добавить в друзья" }).click();
  await expect(veraCard.getByText("Заявка отправлена")).toBeVisible();
  await alice.screenshot({ path: "test-results/profile-card.png" });
  await alice.keyboard.press("Escape");
  await expect(card(alice, "Вера")).toHaveCount(0);

  const aliceCard = await openFromMembers(vera, "Алиса");
  await expect(aliceCard.getByText("Владелец")).toBeVisible();
  await aliceCard.getByRole("button", { name: "Принять заявку" }).click();
  await expect(aliceCard.getByText("В друзьях")).toBeVisible();

  await aliceCard.getByRole("button", { name: "Написать" }).click();
  await expect(card(vera, "Алиса")).toHaveCount(0);
  await expect(vera.locator(".workspace")).toHaveClass(/is-home/);
});

test("a mention in the chat opens the mentioned person's card; one's own card offers only copying", async ({
  browser,
}) => {
  const alice = await signedIn(browser, seeded.alice);
  const composer = alice.getByRole("combobox", { name: "Сообщение" });
  await composer.fill("@vera глянь");
  await composer.press("Enter");
  await alice.locator(".mention", { hasText: "@vera" }).last().click();
  await expect(card(alice, "Вера")).toBeVisible();
  await alice.keyboard.press("Escape");

  const own = await openFromMembers(alice, "Алиса");
  await expect(own.getByText("Громкость для себя")).toHaveCount(0);
  await expect(
    own.getByRole("button", { name: "Добавить в друзья" }),
  ).toHaveCount(0);
  await own.getByRole("button", { name: "Ещё" }).click();
  await expect(alice.getByRole("menuitem")).toHaveText([
    "Скопировать ник @alice",
    "Скопировать ссылку на профиль",
  ]);
});

test("a profile link opens the card as a dialog, and an unknown handle says so", async ({
  browser,
}) => {
  const alice = await signedIn(browser, seeded.alice);
  const linked = async (handle: string) => {
    const page = await alice.context().newPage();
    await page.bringToFront();
    await page.goto(`${workspacePage}?u=${handle}`);
    return page;
  };
  const vera = await linked("vera");
  await expect(vera.getByRole("dialog", { name: "Вера" })).toBeVisible({
    timeout: 15_000,
  });
  await expect(
    vera.getByRole("article", { name: "Профиль: Вера" }),
  ).toBeVisible();

  const nobody = await linked("nobodyhere");
  await expect(nobody.getByText("Такого профиля нет")).toBeVisible();
});

test("a banner picture from the service covers the card's top; a script address falls back to the colour", async ({
  browser,
}) => {
  const alice = await signedIn(browser, seeded.alice);
  let banner = { banner_url: "/avatars/berry.webp", banner_color: null } as {
    banner_url: string;
    banner_color: string | null;
  };
  await alice.route("**/api/users/*/profile", async (route) => {
    const answer = await route.fetch();
    await route.fulfill({
      response: answer,
      json: { ...(await answer.json()), about: "Играю по вечерам", ...banner },
    });
  });
  const veraCard = await openFromMembers(alice, "Вера");
  const top = veraCard.locator(".card-banner");
  await expect(top).toHaveClass(/has-image/);
  await expect(top).toHaveCSS("background-image", /avatars\/berry\.webp/);
  await expect(veraCard.getByText("Играю по вечерам")).toBeVisible();
  await alice.screenshot({ path: "test-results/profile-card-banner.png" });
  await alice.keyboard.press("Escape");

  banner = { banner_url: "javascript:alert(1)", banner_color: "#8b6cf0" };
  const again = await openFromMembers(alice, "Вера");
  await expect(again.locator(".card-banner")).not.toHaveClass(/has-image/);
  await expect(again.locator(".card-banner")).toHaveCSS(
    "background-color",
    "rgb(139, 108, 240)",
  );
});
