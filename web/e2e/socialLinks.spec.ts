import { expect, test, type Page } from "@playwright/test";
import { shootBothDesigns } from "./designShots";
import { serviceUrls } from "./env";
import { channelId, resetServices, seeded } from "./serviceControl";
import { connectAs } from "./socketClient";
import { closePersonContexts, signedIn } from "./workspacePage";

// Links pressed in messages pass the link-safety step, complaints reach the service, and
// whatever people type (names, messages) shows as text, never as markup.

const [base] = serviceUrls;
type Person = Awaited<ReturnType<typeof connectAs>>;
let people: Person[] = [];

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(async () => {
  for (const person of people.splice(0)) person.close();
  await closePersonContexts();
});

async function person(
  request: Parameters<typeof connectAs>[0],
  who: { email: string; password: string },
) {
  const connected = await connectAs(request, base, who);
  people.push(connected);
  return connected;
}

async function befriend(a: Person, b: Person) {
  await a.call("POST", "/api/friends", { user_id: b.id });
  await b.call("POST", `/api/friends/${a.id}/accept`);
}

async function directMessage(from: Person, to: Person, body: string) {
  const { body: chat } = await from.call("POST", "/api/dms", {
    user_id: to.id,
  });
  await from.call("POST", `/api/dms/${chat.id}/messages`, { body });
}

const openHome = (page: Page) =>
  page.getByRole("button", { name: /^Друзья и личные сообщения/ }).click();

const openChatWith = (page: Page, name: string) =>
  page
    .getByRole("navigation", { name: "Личные" })
    .locator(".dm-item", { hasText: name })
    .click();

const pressLink = (page: Page, url: string) =>
  page.locator(".message-link", { hasText: url }).click();

test("a friend's links: a phishing one is refused, an unknown one asks once when told so", async ({
  browser,
  request,
}) => {
  const alice = await person(request, seeded.alice);
  const vera = await person(request, seeded.vera);
  await befriend(vera, alice);
  await directMessage(vera, alice, "https://steam-gifts.example/free скины");
  await directMessage(vera, alice, "глянь https://example.org/guide");
  const page = await signedIn(browser, seeded.alice);
  await page
    .context()
    .route("https://example.org/**", (route) =>
      route.fulfill({ body: "гайд" }),
    );
  await openHome(page);
  await openChatWith(page, "Вера");

  await pressLink(page, "https://steam-gifts.example/free");
  const refused = page.getByRole("dialog", {
    name: "Эту ссылку мы не откроем",
  });
  await expect(refused).toContainText(
    "Похоже, аккаунт Вера взломали: такие ссылки рассылают сами",
  );
  // A friend's account was most likely taken over: no complaint about them, no way to open.
  const actions = refused.locator(".dialog-actions button");
  await expect(actions).toHaveText(["Закрыть"]);
  await actions.click();

  await pressLink(page, "https://example.org/guide");
  const leaving = page.getByRole("dialog", { name: "Вы уходите из pelk" });
  await shootBothDesigns(page, test.info(), "leaving-dialog");
  await leaving.getByText("Больше не спрашивать для example.org").click();
  const opened = page.context().waitForEvent("page");
  await leaving.getByRole("button", { name: "Открыть" }).click();
  expect((await opened).url()).toBe("https://example.org/guide");
  await expect(leaving).toHaveCount(0);

  const again = page.context().waitForEvent("page");
  await pressLink(page, "https://example.org/guide");
  expect((await again).url()).toBe("https://example.org/guide");
  await expect(page.getByRole("dialog")).toHaveCount(0);
});

test("a stranger's phishing link in a channel leads to a complaint that blocks", async ({
  browser,
  request,
}) => {
  const boris = await person(request, seeded.boris);
  const general = await channelId(request, base, boris.headers, "общий-чат");
  await boris.call("POST", `/api/channels/${general}/messages`, {
    body: "раздача https://steamcomrnunity.com/gift",
  });
  const page = await signedIn(browser, seeded.alice);
  await page.locator(".text-channel", { hasText: "общий-чат" }).click();
  await pressLink(page, "https://steamcomrnunity.com/gift");
  const fake = page.getByRole("dialog", {
    name: "Похоже на steamcommunity.com, но это другой сайт",
  });
  await expect(fake.locator("mark")).toHaveText("rn");
  await shootBothDesigns(page, test.info(), "lookalike-dialog");
  await fake.getByRole("button", { name: "Пожаловаться" }).click();

  const complaint = page.getByRole("dialog", { name: "Пожаловаться на Борис" });
  await complaint.getByLabel("Подробности, если хотите").fill("фишинг");
  await complaint.getByRole("button", { name: "Отправить жалобу" }).click();
  await expect(
    page.getByText("Жалоба отправлена, человек заблокирован"),
  ).toBeVisible();
  await expect(complaint).toHaveCount(0);
  const blocks = await (
    await person(request, seeded.alice)
  ).call("GET", "/api/blocks");
  expect(blocks.body.map((u: { id: string }) => u.id)).toEqual([boris.id]);
});

test("names and messages with markup show as text in requests, chats, previews and channels", async ({
  browser,
  request,
}) => {
  const name = "<img src=x onerror=window.x=1>";
  const body = "<script>window.x=2</script><b>b</b>";
  const signUp = await request.post(`${base}/api/auth/register`, {
    headers: { "X-Client-Version": "0.22.1" },
    data: {
      email: "mark@pelk.test",
      password: "mark-pass-1",
      display_name: name,
    },
  });
  expect(signUp.status()).toBe(200);
  const marked = await person(request, {
    email: "mark@pelk.test",
    password: "mark-pass-1",
  });
  await marked.call("POST", `/api/invites/${seeded.invite}/join`);
  const alice = await person(request, seeded.alice);
  await marked.call("POST", "/api/friends", { user_id: alice.id });
  await directMessage(marked, alice, body);
  const general = await channelId(request, base, marked.headers, "общий-чат");
  await marked.call("POST", `/api/channels/${general}/messages`, { body });

  const page = await signedIn(browser, seeded.alice);
  await page.locator(".text-channel", { hasText: "общий-чат" }).click();
  await expect(
    page.getByRole("region", { name: "Чат общий-чат" }).getByText(body),
  ).toBeVisible();

  await openHome(page);
  await page.getByRole("tab", { name: /^Заявки/ }).click();
  await expect(
    page.locator(".friend-row", { hasText: name }).getByRole("button", {
      name: `Принять заявку от ${name}`,
    }),
  ).toBeVisible();
  const entry = page
    .getByRole("region", { name: "Запросы" })
    .locator(".dm-item", { hasText: name });
  await expect(entry).toContainText(body);
  await entry.click();
  await expect(
    page
      .getByRole("region", { name: `Переписка с ${name}` })
      .locator(".message-body"),
  ).toHaveText(body);

  expect(await page.evaluate(() => "x" in window)).toBe(false);
  await expect(page.locator("img[src='x']")).toHaveCount(0);
  await expect(page.locator("b", { hasText: /^b$/ })).toHaveCount(0);
  await expect(page.locator("script", { hasText: "window.x" })).toHaveCount(0);
});
