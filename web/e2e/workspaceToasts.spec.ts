import { expect, test, type Page } from "@playwright/test";
import { serviceUrls } from "./env";
import { channelId, resetServices, seeded } from "./serviceControl";
import { testPeople } from "./testPeople";
import { closePersonContexts, signedIn } from "./workspacePage";

// What reaches Alice while she looks elsewhere on the page users load: a mention in another
// channel and a friend's direct message become toasts that lead there, and "do not
// disturb" keeps them quiet.

const [base] = serviceUrls;
const { person, closeAll } = testPeople(base);

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(async () => {
  closeAll();
  await closePersonContexts();
});

const toasts = (page: Page) => page.locator(".toasts .toast");

async function openChannel(page: Page, name: string) {
  await page.locator(".text-channel", { hasText: name }).click();
  const chat = page.getByRole("region", { name: `Чат ${name}` });
  await expect(chat.locator(".message").first()).toBeVisible();
  return chat;
}

test("Vera's mention in another channel toasts, and «Открыть» shows that channel", async ({
  browser,
  request,
}) => {
  const vera = await person(request, seeded.vera);
  const alice = await signedIn(browser, seeded.alice);
  const general = await openChannel(alice, "общий-чат");
  const write = async (channel: string, body: string) =>
    vera.call(
      "POST",
      `/api/channels/${await channelId(request, base, vera.headers, channel)}/messages`,
      { body },
    );

  // A mention in the channel Alice is reading reaches her there, not as a toast.
  await write("общий-чат", "@alice ты тут?");
  await expect(general.locator(".message-body").last()).toHaveText(
    "@alice ты тут?",
  );
  await expect(toasts(alice)).toHaveCount(0);

  await write("новости", "@alice глянь сводку к вечеру");
  const toast = toasts(alice).filter({
    hasText: "Вера упоминает вас в #новости: @alice глянь сводку к вечеру",
  });
  await expect(toast).toBeVisible();
  // The toast's life line keeps animating, so the picture is taken as it stands.
  await alice.screenshot({ path: test.info().outputPath("mention-toast.png") });
  await toast.getByRole("button", { name: "Открыть" }).click();
  const news = alice.getByRole("region", { name: "Чат новости" });
  await expect(news.locator(".message-body").last()).toHaveText(
    "@alice глянь сводку к вечеру",
  );
});

test("a friend's direct message toasts unless Alice asked not to be disturbed", async ({
  browser,
  request,
}) => {
  const alice = await person(request, seeded.alice);
  const vera = await person(request, seeded.vera);
  await vera.call("POST", "/api/friends", { user_id: alice.id });
  await alice.call("POST", `/api/friends/${vera.id}/accept`);
  const { body: chat } = await vera.call("POST", "/api/dms", {
    user_id: alice.id,
  });
  const page = await signedIn(browser, seeded.alice);
  await openChannel(page, "общий-чат");

  await vera.call("POST", `/api/dms/${chat.id}/messages`, {
    body: "Привет! Во сколько сегодня играем?",
  });
  const toast = toasts(page).filter({
    hasText: "Вера: Привет! Во сколько сегодня играем?",
  });
  await expect(toast).toBeVisible();
  await toast.getByRole("button", { name: "Открыть" }).click();
  await expect(
    page.locator(".message-body", { hasText: "Во сколько сегодня играем?" }),
  ).toBeVisible();

  // Back in the community, with «Не беспокоить» on, the next message stays quiet.
  await page
    .getByRole("button", { name: /^Клуб pelk/ })
    .first()
    .click();
  await openChannel(page, "общий-чат");
  await page.getByRole("button", { name: /^Статус и профиль: Алиса/ }).click();
  const menu = page.getByRole("menu", { name: "Ваш статус" });
  await expect(menu).toBeVisible();
  await menu.getByRole("menuitemradio", { name: /Не беспокоить/ }).click();
  await expect(
    page.getByRole("button", { name: /^Статус и профиль: Алиса/ }),
  ).toHaveAccessibleName(/не беспокоить$/);
  await page
    .locator(".toast-close")
    .evaluateAll((buttons) =>
      buttons.forEach((b) => (b as HTMLButtonElement).click()),
    );
  await expect(toasts(page)).toHaveCount(0);
  await vera.call("POST", `/api/dms/${chat.id}/messages`, {
    body: "Ладно, напишу позже",
  });
  // The home button counts the unread message: it has arrived, and no toast came with it.
  await expect(
    page.getByRole("button", { name: /^Друзья и личные сообщения/ }),
  ).toHaveAccessibleName("Друзья и личные сообщения, новых: 1");
  await expect(toasts(page)).toHaveCount(0);
});
