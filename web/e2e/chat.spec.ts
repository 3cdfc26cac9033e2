import {
  expect,
  test,
  type APIRequestContext,
  type Page,
} from "@playwright/test";
import { serviceUrls } from "./env";
import { channelId, resetServices, seeded, setModes } from "./serviceControl";
import { closePersonContexts, joinVoice, signedIn } from "./workspacePage";

// Two people talk in the club's text channel: history pages, a mention picked from the
// suggestions, the typing line, and a send that fails and keeps its text.

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

async function openChat(page: Page) {
  await page.locator(".text-channel", { hasText: "общий-чат" }).click();
  const chat = page.getByRole("region", { name: "Чат общий-чат" });
  await expect(chat.locator(".message")).toHaveCount(50);
  return chat;
}

/** Boris writing into «общий-чат» through the service's API. */
async function borisWriting(request: APIRequestContext) {
  const base = serviceUrls[0];
  const version = { "X-Client-Version": "0.22.1" };
  const login = await request.post(`${base}/api/auth/login`, {
    headers: version,
    data: seeded.boris,
  });
  const headers = {
    ...version,
    Authorization: `Bearer ${(await login.json()).token}`,
  };
  const chatId = await channelId(request, base, headers, "общий-чат");
  return async (body: string) =>
    expect(
      (
        await request.post(`${base}/api/channels/${chatId}/messages`, {
          headers,
          data: { body },
        })
      ).ok(),
    ).toBe(true);
}

const box = (page: Page) => page.getByRole("combobox", { name: "Сообщение" });

test("two people chat with a mention and typing; older pages load on demand", async ({
  browser,
}) => {
  // Two people sign in on the test page, each loading the modules one by one.
  const alice = await signedIn(browser, seeded.alice);
  const vera = await signedIn(browser, seeded.vera);
  const aliceChat = await openChat(alice);
  const veraChat = await openChat(vera);

  // The newest message is in view; older ones come a page at a time.
  await expect(aliceChat.locator(".message").last()).toBeInViewport();
  await expect(aliceChat.locator(".message-body").last()).toHaveText(
    "Сообщение 120",
  );
  const older = aliceChat.getByRole("button", { name: "Показать раньше" });
  await older.click();
  await expect(aliceChat.locator(".message")).toHaveCount(100);
  await older.click();
  await expect(aliceChat.locator(".message")).toHaveCount(120);
  await expect(older).toHaveCount(0);
  await expect(aliceChat.locator(".message-body").first()).toHaveText(
    "Сообщение 1",
  );
  const list = aliceChat.locator(".chat-messages");
  const readingAt = await list.evaluate((node) => node.scrollTop);

  // Vera starts a mention: the suggestions offer Alice, and Alice sees her typing.
  await box(vera).pressSequentially("Привет, @al");
  const suggest = vera.getByRole("listbox", { name: "Кого упомянуть" });
  await expect(suggest.getByRole("option").first()).toContainText("Алиса");
  await expect(box(vera)).toHaveAttribute("aria-expanded", "true");
  await expect(aliceChat.locator(".chat-typing")).toHaveText("Вера печатает…");
  await box(vera).press("Enter");
  await expect(box(vera)).toHaveValue("Привет, @alice ");
  await expect(suggest).toHaveCount(0);
  await box(vera).pressSequentially("загляни");
  await box(vera).press("Enter");
  await expect(box(vera)).toHaveValue("");

  // Alice's copy is highlighted as a mention of her; her typing line clears at once.
  const arrived = aliceChat.locator(".message").last();
  await expect(arrived.locator(".message-body")).toHaveText(
    "Привет, @alice загляни",
  );
  await expect(arrived).toHaveClass(/is-mention/);
  await expect(arrived.locator(".mention.is-me")).toHaveText("@alice");
  await expect(aliceChat.locator(".chat-typing")).toHaveCount(0);
  // She was reading older messages, so the list stayed where she was.
  expect(await list.evaluate((node) => node.scrollTop)).toBe(readingAt);

  // Vera's own copy shows the mention, not as hers, and follows her to the bottom.
  const own = veraChat.locator(".message").last();
  await expect(own.locator(".mention")).toHaveClass("mention");
  await expect(own).not.toHaveClass(/is-mention/);
  await expect(own).toBeInViewport();

  // Alice answers; Vera's view stays pinned to the newest message.
  await box(alice).fill("Уже тут");
  await box(alice).press("Enter");
  const answer = veraChat.locator(".message").last();
  await expect(answer.locator(".message-body")).toHaveText("Уже тут");
  await expect(answer).toBeInViewport();
});

test("a send that fails keeps its text in the composer", async ({
  browser,
  request,
}) => {
  const vera = await signedIn(browser, seeded.vera);
  const chat = await openChat(vera);
  for (const base of serviceUrls) await setModes(request, base, { down: true });
  await box(vera).fill("Это не дойдёт");
  await box(vera).press("Enter");
  await expect(box(vera)).toHaveValue("Это не дойдёт");
  await expect(chat.getByRole("button", { name: "Отправить" })).toHaveAttribute(
    "aria-busy",
    "false",
  );
  for (const base of serviceUrls)
    await setModes(request, base, { down: false });
  await expect(chat.locator(".message-body").last()).toHaveText(
    "Сообщение 120",
  );
});

test("switching to another channel puts the keyboard in its message box", async ({
  browser,
}) => {
  const alice = await signedIn(browser, seeded.alice);
  await openChat(alice);
  await alice.locator(".text-channel", { hasText: "новости" }).click();
  await expect(
    alice.getByRole("region", { name: "Чат новости" }),
  ).toBeVisible();
  await expect(box(alice)).toBeFocused();
  await alice.keyboard.type("сразу сюда");
  await expect(box(alice)).toHaveValue("сразу сюда");
});

test("a long day in a channel keeps its newest 300 messages; scrolling up pages the dropped ones back in", async ({
  browser,
  request,
}) => {
  const post = await borisWriting(request);

  const alice = await signedIn(browser, seeded.alice);
  const chat = await openChat(alice);
  const bodies = chat.locator(".message-body");
  for (let n = 1; n <= 301; n++) await post(`Новость ${n}`);

  // 50 + 301 passed the bound: the newest 300 stay, the reader still at the newest.
  await expect(bodies.last()).toHaveText("Новость 301", {
    // 301 deliveries, each laid out: a loaded machine takes its time.
    timeout: 60_000,
  });
  await expect(chat.locator(".message")).toHaveCount(300);
  await expect(bodies.first()).toHaveText("Новость 2");
  await expect(chat.locator(".message").last()).toBeInViewport();

  // Up at the top, the page before the oldest kept comes back.
  const list = chat.locator(".chat-messages");
  await list.evaluate((node) => (node.scrollTop = 0));
  await chat.getByRole("button", { name: "Показать раньше" }).click();
  await expect(chat.locator(".message")).toHaveCount(350);
  await expect(bodies.first()).toHaveText("Сообщение 72");
  await expect(bodies.filter({ hasText: /^Новость 1$/ })).toHaveCount(1);

  // While she reads back, news drops nothing.
  await post("Новость 302");
  await expect(bodies.last()).toHaveText("Новость 302");
  await expect(chat.locator(".message")).toHaveCount(351);
  await expect(bodies.first()).toHaveText("Сообщение 72");
});

test("a channel behind a voice room keeps its newest page; back in the chat the newest shows and scrolling up pages the rest back in", async ({
  browser,
  request,
}) => {
  const post = await borisWriting(request);

  const alice = await signedIn(browser, seeded.alice);
  await openChat(alice);
  await joinVoice(alice, "Общий");
  for (let n = 1; n <= 50; n++) await post(`Новость ${n}`);
  // The last one mentions her: its toast tells that every one before it has arrived.
  await post("@alice Новость 51");
  await expect(
    alice.getByText("Борис упоминает вас в #общий-чат: @alice Новость 51"),
  ).toBeVisible({ timeout: 60_000 });

  // Back in the chat (still in voice): the newest page, at its newest message.
  await alice.locator(".text-channel", { hasText: "общий-чат" }).click();
  const chat = alice.getByRole("region", { name: "Чат общий-чат" });
  const bodies = chat.locator(".message-body");
  await expect(bodies.last()).toHaveText("@alice Новость 51");
  await expect(chat.locator(".message")).toHaveCount(50);
  await expect(bodies.first()).toHaveText("Новость 2");
  await expect(chat.locator(".message").last()).toBeInViewport();

  // Up at the top, what the voice room's time let go of comes back, in order.
  await chat.locator(".chat-messages").evaluate((node) => (node.scrollTop = 0));
  await chat.getByRole("button", { name: "Показать раньше" }).click();
  await expect(chat.locator(".message")).toHaveCount(100);
  await expect(bodies.first()).toHaveText("Сообщение 72");
  await expect(bodies.nth(49)).toHaveText("Новость 1");
});
