import { expect, test, type Locator, type Page } from "@playwright/test";
import { serviceUrls } from "./env";
import { channelId, resetServices, seeded } from "./serviceControl";
import { closePersonContexts, signedIn, voiceCard } from "./workspacePage";

// Community administration on the page users load: roles, channel access, timeouts, bans and
// the audit log, each change made by one person and seen (or refused) by the others.

const [A] = serviceUrls;
const version = { "X-Client-Version": "0.22.1" };

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

/** A call the signed-in page makes itself, with its own session. */
function pageCall(page: Page, method: string, path: string, body?: unknown) {
  return page.evaluate(
    async ({ base, method, path, body, version }) => {
      const session = JSON.parse(
        localStorage.getItem("ramb-lora:session") ?? "{}",
      );
      const answer = await fetch(`${base}${path}`, {
        method,
        headers: {
          ...version,
          Authorization: `Bearer ${session.token}`,
          ...(body === undefined ? {} : { "Content-Type": "application/json" }),
        },
        body: body === undefined ? undefined : JSON.stringify(body),
      });
      const text = await answer.text();
      return { status: answer.status, body: text ? JSON.parse(text) : null };
    },
    { base: A, method, path, body, version },
  );
}

async function openCommunityMenu(page: Page, item: string) {
  await page.getByRole("button", { name: "Сообщество" }).click();
  await page.getByRole("menuitem", { name: item }).click();
}

const roleNames = (dialog: Locator) =>
  dialog
    .getByRole("list", { name: "Роли сверху вниз" })
    .locator(".roles-row-name");

async function dragOnto(page: Page, source: Locator, target: Locator) {
  const from = (await source.boundingBox())!;
  const to = (await target.boundingBox())!;
  await page.mouse.move(from.x + 8, from.y + from.height / 2);
  await page.mouse.down();
  await page.mouse.move(from.x + 8, from.y + from.height / 2 - 10, {
    steps: 4,
  });
  await page.mouse.move(to.x + 20, to.y + to.height / 2, { steps: 8 });
  await page.mouse.up();
}

test("the owner creates «Капитан» and drags it above «Модератор»; a moderator without the right sees locks and is refused", async ({
  browser,
}) => {
  const alice = await signedIn(browser, seeded.alice);
  await openCommunityMenu(alice, "Роли…");
  const roles = alice.getByRole("dialog", { name: "Роли" });
  await expect(roleNames(roles)).toHaveText(["Модератор", "Участник", "Гость"]);

  await roles.getByRole("button", { name: "Новая роль" }).click();
  await alice.getByRole("menuitem", { name: "Капитан" }).click();
  await expect(roleNames(roles)).toHaveText([
    "Модератор",
    "Капитан",
    "Участник",
    "Гость",
  ]);
  // The new role is the one being edited.
  await expect(roles.getByLabel("Название")).toHaveValue("Капитан");

  const row = (name: string) =>
    roles.locator(".roles-row").filter({ hasText: name });
  await dragOnto(alice, row("Капитан"), row("Модератор"));
  await expect(roleNames(roles)).toHaveText([
    "Капитан",
    "Модератор",
    "Участник",
    "Гость",
  ]);
  await alice.screenshot({ path: "test-results/admin-roles.png" });

  const boris = await signedIn(browser, seeded.boris);
  await openCommunityMenu(boris, "Роли…");
  const seen = boris.getByRole("dialog", { name: "Роли" });
  await expect(roleNames(seen)).toHaveText([
    "Капитан",
    "Модератор",
    "Участник",
    "Гость",
  ]);
  await expect(seen.locator(".roles-row-lock")).toHaveCount(4);
  await expect(seen.getByRole("button", { name: "Новая роль" })).toHaveCount(0);
  await expect(seen.getByLabel("Название")).toBeDisabled();

  const [club] = (await pageCall(boris, "GET", "/api/communities")).body;
  const detail = (await pageCall(boris, "GET", `/api/communities/${club.id}`))
    .body;
  const captain = detail.roles.find(
    (r: { name: string }) => r.name === "Капитан",
  );
  expect(
    await pageCall(
      boris,
      "PATCH",
      `/api/communities/${club.id}/roles/${captain.id}`,
      { name: "Захвачено" },
    ),
  ).toEqual({ status: 403, body: { detail: "Недостаточно прав" } });
  await expect(roleNames(roles)).toHaveText([
    "Капитан",
    "Модератор",
    "Участник",
    "Гость",
  ]);
});

test("a hidden text channel leaves the member's map and the service refuses its messages; a voice channel seen only refuses a voice grant", async ({
  browser,
  request,
}) => {
  const login = await request.post(`${A}/api/auth/login`, {
    headers: version,
    data: seeded.alice,
  });
  const headers = {
    ...version,
    Authorization: `Bearer ${(await login.json()).token}`,
  };
  const news = await channelId(request, A, headers, "новости");
  const lobby = await channelId(request, A, headers, "Общий");
  const alice = await signedIn(browser, seeded.alice);
  const vera = await signedIn(browser, seeded.vera);
  await expect(vera.getByRole("button", { name: "новости" })).toBeVisible();

  const setAccess = async (channel: Locator, level: string) => {
    await channel.click({ button: "right" });
    await alice.getByRole("menuitem", { name: "Доступ…" }).click();
    const dialog = alice.getByRole("dialog", { name: /^Доступ: / });
    await dialog.getByRole("button", { name: "Доступ роли Участник" }).click();
    await alice.getByRole("option", { name: level }).click();
    await expect(dialog.locator(".access-reach")).toContainText("Видят");
    await dialog.getByRole("button", { name: "Сохранить" }).click();
    await expect(dialog).toHaveCount(0);
  };

  await setAccess(alice.getByRole("button", { name: "новости" }), "Не видят");
  await expect(vera.getByRole("button", { name: "новости" })).toHaveCount(0);
  expect(
    (await pageCall(vera, "GET", `/api/channels/${news}/messages`)).status,
  ).toBe(404);

  await setAccess(voiceCard(alice, "Общий"), "Видят, но не заходят");
  expect(await pageCall(vera, "POST", `/api/channels/${lobby}/voice`)).toEqual({
    status: 403,
    body: { detail: "Недостаточно прав" },
  });
});

test("a timeout silences the member's composer, a ban removes her and the invite refuses her until unbanned; the audit log lists it all", async ({
  browser,
}) => {
  const alice = await signedIn(browser, seeded.alice);
  const vera = await signedIn(browser, seeded.vera);
  const members = alice.getByRole("complementary", { name: "Участники" });
  const veraActions = async (item: string) => {
    await members.getByRole("button", { name: "Действия: Вера" }).click();
    await alice.getByRole("menuitem", { name: item }).click();
  };

  await veraActions("Тайм-аут…");
  const timeout = alice.getByRole("dialog", { name: "Тайм-аут: Вера" });
  await timeout.getByRole("radio", { name: "10 минут" }).click();
  await timeout.getByRole("button", { name: "Дать тайм-аут" }).click();
  await expect(alice.getByText("Вера: тайм-аут на 10 минут")).toBeVisible();
  await expect(
    vera.getByText(/^Тайм-аут до .*: писать нельзя, читать можно$/),
  ).toBeVisible();

  await veraActions("Забанить…");
  const ban = alice.getByRole("dialog", { name: "Забанить: Вера" });
  await ban.getByLabel("Причина (увидят модераторы)").fill("флуд");
  await ban.getByRole("button", { name: "Забанить" }).click();
  await expect(alice.getByText("Вера забанен на 7 дней")).toBeVisible();
  await expect(vera.getByText("Клуб pelk")).toHaveCount(0);
  expect(
    await pageCall(vera, "POST", `/api/invites/${seeded.invite}/join`),
  ).toEqual({
    status: 403,
    body: { detail: "Вас забанили в этом сообществе" },
  });

  await openCommunityMenu(alice, "Баны…");
  const bans = alice.getByRole("dialog", { name: "Баны" });
  await expect(bans.locator(".admin-row")).toContainText([
    /Вера.*до .* · забанил Алиса · «флуд»/,
  ]);
  await bans.getByRole("button", { name: "Разбанить" }).click();
  await expect(bans).toContainText(
    "Забаненных нет. Забанить можно из меню участника.",
  );
  await bans.getByRole("button", { name: "Закрыть" }).click();
  expect(
    (await pageCall(vera, "POST", `/api/invites/${seeded.invite}/join`)).status,
  ).toBe(200);

  await openCommunityMenu(alice, "Журнал действий…");
  const audit = alice.getByRole("dialog", { name: "Журнал действий" });
  await expect(audit.locator(".audit-row .admin-row-text")).toHaveText([
    "Алиса разбанил Вера",
    "Алиса забанил Вера на 7 дней, причина: «флуд»",
    "Алиса дал тайм-аут Вера на 10 минут",
  ]);
  await expect(audit.locator("time").first()).toHaveText(/^сегодня \d\d:\d\d$/);
  await alice.screenshot({ path: "test-results/admin-audit.png" });
});
