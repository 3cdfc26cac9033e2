import {
  expect,
  test,
  type APIRequestContext,
  type Page,
} from "@playwright/test";
import { shootBothDesigns } from "./designShots";
import { serviceUrls } from "./env";
import { resetServices, seeded } from "./serviceControl";
import { connectAs } from "./socketClient";
import { closePersonContexts, signedIn } from "./workspacePage";

// Friends and direct chats on the page users load: befriending by handle, chatting live, a
// stranger's request, and links pressed in messages going through the link-safety step.

const [base] = serviceUrls;

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

const openHome = (page: Page) =>
  page.getByRole("button", { name: /^Друзья и личные сообщения/ }).click();

const homeNav = (page: Page) =>
  page.getByRole("navigation", { name: "Личные" });

const chatEntry = (page: Page, name: string) =>
  homeNav(page).locator(".dm-item", { hasText: name });

async function idOf(
  request: APIRequestContext,
  who: { email: string; password: string },
) {
  const answer = await request.post(`${base}/api/auth/login`, {
    headers: { "X-Client-Version": "0.22.1" },
    data: who,
  });
  return ((await answer.json()) as { user: { id: string } }).user.id;
}

async function write(page: Page, text: string) {
  const box = page.locator(".chat textarea");
  await box.fill(text);
  await box.press("Enter");
}

test("two people befriend each other by handle and chat live with the unread badge", async ({
  browser,
}, info) => {
  const alice = await signedIn(browser, seeded.alice);
  const vera = await signedIn(browser, seeded.vera);

  await openHome(alice);
  await alice.getByRole("button", { name: "Добавить в друзья" }).click();
  const adding = alice.getByRole("dialog", { name: "Добавить в друзья" });
  await adding.getByLabel("Ник или ссылка на профиль").fill("@Vera");
  await expect(adding.getByRole("status")).toContainText("@vera");
  await adding.getByRole("button", { name: "Отправить заявку" }).click();
  await expect(alice.getByText("Заявка Вера отправлена")).toBeVisible();

  await openHome(vera);
  await vera.getByRole("tab", { name: "Заявки · 1" }).click();
  await vera.getByRole("button", { name: "Принять заявку от Алиса" }).click();
  await vera.getByRole("tab", { name: /^Все/ }).click();
  await expect(vera.locator(".friend-row", { hasText: "Алиса" })).toBeVisible();

  await alice.getByRole("tab", { name: "Все · 1" }).click();
  await shootBothDesigns(alice, info, "friends-page");
  await alice.getByRole("button", { name: "Написать Вера" }).click();
  await expect(
    alice.getByRole("region", { name: "Переписка с Вера" }),
  ).toBeVisible();
  await write(alice, "привет, это Алиса");

  const fromAlice = chatEntry(vera, "Алиса");
  await expect(fromAlice).toContainText("привет, это Алиса");
  await expect(
    fromAlice.getByRole("img", { name: "непрочитанных: 1" }),
  ).toBeVisible();
  await fromAlice.click();
  await expect(vera.locator(".chat-messages")).toContainText(
    "привет, это Алиса",
  );
  await expect(
    fromAlice.getByRole("img", { name: /непрочитанных/ }),
  ).toHaveCount(0);
  await write(vera, "привет!");
  await expect(alice.locator(".chat-messages")).toContainText("привет!");
  await expect(chatEntry(alice, "Вера")).toContainText("привет!");
  await shootBothDesigns(alice, info, "direct-chat");
});

test("a stranger's chat waits under requests: deleted with a toast, or blocked", async ({
  browser,
  request,
}, info) => {
  const boris = await connectAs(request, base, seeded.boris);
  const aliceId = await idOf(request, seeded.alice);
  const alice = await signedIn(browser, seeded.alice);
  const write = async (body: string) => {
    const { body: chat } = await boris.call("POST", "/api/dms", {
      user_id: aliceId,
    });
    await boris.call("POST", `/api/dms/${chat.id}/messages`, { body });
  };
  try {
    await openHome(alice);
    await write("купи скины");
    const requests = homeNav(alice).getByRole("region", { name: "Запросы" });
    await expect(requests).toContainText("Запросы · 1");
    await requests.locator(".dm-item", { hasText: "Борис" }).click();
    const banner = alice.getByRole("region", { name: "Запрос на переписку" });
    await expect(banner).toContainText(
      "Запрос от того, кто не в ваших друзьях",
    );
    await expect(alice.locator(".chat textarea")).toHaveCount(0);
    await shootBothDesigns(alice, info, "direct-request");
    await banner.getByRole("button", { name: "Удалить" }).click();
    await expect(
      alice.getByText("Запрос удалён. Борис об этом не узнает"),
    ).toBeVisible();
    await expect(requests).toHaveCount(0);

    await write("ещё раз");
    await requests.locator(".dm-item", { hasText: "Борис" }).click();
    await banner.getByRole("button", { name: "Заблокировать" }).click();
    await expect(alice.getByText("Вы заблокировали Борис")).toBeVisible();
    await expect(chatEntry(alice, "Борис")).toContainText("Заблокирован");
    const refused = await boris.call("POST", "/api/dms", {
      user_id: aliceId,
    });
    expect(refused.status).toBe(403);
  } finally {
    boris.close();
  }
});
