import { expect, test, type Page } from "@playwright/test";
import { serviceUrls } from "./env";
import { reportJoined } from "./mediaReports";
import { channelId, resetServices, seeded } from "./serviceControl";
import { connectAs } from "./socketClient";
import {
  closePersonContexts,
  joinVoice,
  signedIn,
  voiceCard,
} from "./workspacePage";

// Selecting people in the channel map, dragging them onto channels, and splitting a room into
// teams, on the page users load, with every refusal coming from the service.

const [base] = serviceUrls;

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);
// Three people join real rooms on the media servers and move between them.
test.setTimeout(120_000);

const row = (page: Page, channel: string, name: string) =>
  voiceCard(page, channel).locator(".voice-person", { hasText: name });

const names = (page: Page, channel: string) =>
  voiceCard(page, channel).locator(".voice-person-name");

/** Who a page shows in a channel, in any order: people arrive as their media joins. */
const seated = (page: Page, channel: string, who: string[]) =>
  expect
    .poll(async () => (await names(page, channel).allTextContents()).sort(), {
      timeout: 15_000,
    })
    .toEqual([...who].sort());

const cardMenu = (page: Page, channel: string) =>
  voiceCard(page, channel)
    .locator(".voice-card-head")
    .click({ button: "right" });

async function shot(page: Page, name: string) {
  await page.screenshot({ path: test.info().outputPath(name) });
  if (process.env.PELK_SHOT_DIR)
    await page.screenshot({ path: `${process.env.PELK_SHOT_DIR}/${name}` });
}

/** Presses on a person row and carries it, in small steps, onto a voice card. */
async function drag(page: Page, from: ReturnType<typeof row>, to: string) {
  const start = await from.boundingBox();
  const end = await voiceCard(page, to).boundingBox();
  if (!start || !end) throw new Error("nothing to drag");
  await page.mouse.move(start.x + 20, start.y + start.height / 2);
  await page.mouse.down();
  await page.mouse.move(start.x + 30, start.y + start.height / 2, { steps: 3 });
  await page.mouse.move(end.x + end.width / 2, end.y + 12, { steps: 8 });
  await page.mouse.up();
}

test("Алиса selects people across a room and drags them into another channel; three do not fit two places", async ({
  browser,
  request,
}) => {
  const vera = await signedIn(browser, seeded.vera);
  const boris = await signedIn(browser, seeded.boris);
  await joinVoice(vera, "Общий");
  await joinVoice(boris, "Общий");
  const alice = await signedIn(browser, seeded.alice);
  const watcher = await connectAs(request, base, seeded.alice);
  const page = await watcher.call("GET", "/api/communities");
  const general = await channelId(request, base, watcher.headers, "Общий");
  const members = await watcher.call(
    "GET",
    `/api/communities/${page.body[0].id}/members?limit=50&version=x`,
  );
  const extra = members.body.members.find(
    (m: { user: { display_name: string } }) =>
      m.user.display_name === "Участник 1",
  ).user.id;
  watcher.close();
  await reportJoined(base, { userId: extra, channelId: general });
  await expect(names(alice, "Общий")).toHaveText([
    "Вера",
    "Борис",
    "Участник 1",
  ]);

  await row(alice, "Общий", "Вера").click({ modifiers: ["Control"] });
  await row(alice, "Общий", "Участник 1").click({ modifiers: ["Shift"] });
  const bar = alice.getByRole("region", { name: "Выбранные участники" });
  await expect(bar).toContainText("Выбрано: 3");
  await expect(row(alice, "Общий", "Борис")).toHaveClass(/is-selected/);

  const gathers: string[] = [];
  alice.on("request", (r) => {
    if (r.url().endsWith("/gather")) gathers.push(r.url());
  });
  await drag(alice, row(alice, "Общий", "Вера"), "На двоих");
  await expect(alice.getByText("Там нет мест")).toBeVisible();
  expect(gathers).toEqual([]);

  await row(alice, "Общий", "Участник 1").click({ modifiers: ["Control"] });
  await expect(bar).toContainText("Выбрано: 2");
  await shot(alice, "selection-bar.png");
  await drag(alice, row(alice, "Общий", "Борис"), "На двоих");
  await expect(bar).toBeHidden();
  for (const seen of [alice, vera, boris])
    await seated(seen, "На двоих", ["Вера", "Борис"]);
  await expect(
    vera.getByRole("region", { name: "Голосовой канал «На двоих»" }),
  ).toBeVisible();
  await expect(names(alice, "Общий")).toHaveText(["Участник 1"]);
  expect(gathers).toHaveLength(1);
});

test("Вера, who may move nobody, calls Борис by dropping him, and the service refuses her a move", async ({
  browser,
  request,
}) => {
  const boris = await signedIn(browser, seeded.boris);
  await joinVoice(boris, "Общий");
  const vera = await signedIn(browser, seeded.vera);
  await expect(names(vera, "Общий")).toHaveText(["Борис"]);
  // A member may call people but not moderate them: no moderation button on the row.
  await expect(row(vera, "Общий", "Борис").locator(".voice-menu")).toHaveCount(
    0,
  );

  // The members panel and the map share one selection; Escape empties it.
  await vera
    .locator("#member-list .member-item", { hasText: "Борис" })
    .click({ modifiers: ["Control"] });
  await expect(row(vera, "Общий", "Борис")).toHaveClass(/is-selected/);
  const bar = vera.getByRole("region", { name: "Выбранные участники" });
  await expect(bar).toContainText("Выбрано: 1");
  await vera.keyboard.press("Escape");
  await expect(bar).toBeHidden();

  await drag(vera, row(vera, "Общий", "Борис"), "На двоих");
  await expect(vera.getByText("«На двоих»: позвали 1")).toBeVisible();
  await expect(boris.getByText("Вера зовёт в «На двоих»")).toBeVisible();
  await expect(names(vera, "Общий")).toHaveText(["Борис"]);
  await expect(names(vera, "На двоих")).toHaveCount(0);

  const asVera = await connectAs(request, base, seeded.vera);
  const asBoris = await connectAs(request, base, seeded.boris);
  const [club] = (await asVera.call("GET", "/api/communities")).body;
  const pair = await channelId(request, base, asVera.headers, "На двоих");
  const refused = await asVera.call(
    "POST",
    `/api/communities/${club.id}/members/${asBoris.id}/voice`,
    { action: "move", channel_id: pair },
  );
  expect(refused).toEqual({
    status: 403,
    body: { detail: "Недостаточно прав" },
  });
  asVera.close();
  asBoris.close();
});

test("Алиса splits a room into two teams and brings them back", async ({
  browser,
}) => {
  const vera = await signedIn(browser, seeded.vera);
  const boris = await signedIn(browser, seeded.boris);
  await joinVoice(vera, "Общий");
  await joinVoice(boris, "Общий");
  const alice = await signedIn(browser, seeded.alice);
  await expect(names(alice, "Общий")).toHaveText(["Вера", "Борис"]);

  await cardMenu(alice, "Общий");
  await alice.getByRole("menuitem", { name: "Разделить на команды…" }).click();
  const dialog = alice.getByRole("dialog", {
    name: "Разделить «Общий» на команды",
  });
  const split = dialog.getByRole("button", { name: "Разделить" });
  await expect(split).toBeDisabled();
  await dialog.getByRole("button", { name: "Вера в команду A" }).click();
  await expect(split).toBeDisabled();
  await dialog.getByRole("button", { name: "Борис в команду B" }).click();
  await dialog.getByLabel("Название команды A").fill("Синие");
  await shot(alice, "split-dialog.png");
  await split.click();
  await expect(dialog).toBeHidden();

  for (const seen of [alice, vera, boris]) {
    await seated(seen, "Синие", ["Вера"]);
    await seated(seen, "Команда B", ["Борис"]);
  }
  await expect(voiceCard(alice, "Синие")).toHaveClass(/is-team/);

  await cardMenu(alice, "Синие");
  await alice
    .getByRole("menuitem", { name: "Собрать обратно в «Общий»" })
    .click();
  await expect(alice.getByText("Все снова в «Общий»")).toBeVisible();
  for (const seen of [alice, vera, boris])
    await seated(seen, "Общий", ["Вера", "Борис"]);
  await expect(voiceCard(alice, "Синие")).toHaveCount(0);
  await expect(voiceCard(alice, "Команда B")).toHaveCount(0);
});

test("the party button makes Алиса's party and takes her there; it goes once she leaves", async ({
  browser,
}) => {
  const alice = await signedIn(browser, seeded.alice);
  const vera = await signedIn(browser, seeded.vera);
  await alice.getByRole("button", { name: "Пати", exact: true }).click();
  await expect(
    alice.getByText(
      "Пати создано. Зовите своих: ссылка на канал в меню по правому клику",
    ),
  ).toBeVisible();
  await expect(
    alice.getByRole("region", { name: "Голосовой канал «Пати: Алиса»" }),
  ).toBeVisible();
  await seated(vera, "Пати: Алиса", ["Алиса"]);
  await expect(voiceCard(vera, "Пати: Алиса")).toHaveClass(/is-party/);

  await alice.getByRole("button", { name: "Выйти из голоса" }).click();
  await expect(voiceCard(vera, "Пати: Алиса")).toHaveCount(0, {
    timeout: 15_000,
  });
  await expect(voiceCard(alice, "Пати: Алиса")).toHaveCount(0);
});
