import { expect, type Page } from "@playwright/test";
import { shootRenderedDesigns } from "./designSwitch";
import { resetServices, seeded } from "./serviceControl";
import { speechTest as test } from "./speech";
import {
  closePersonContexts,
  joinVoice,
  signedIn,
  voiceCard,
} from "./workspacePage";

// Voice outside the room on the shipped page, with real rooms on the development media
// server: the side strip of the command channel and the whisper, the dock's whisper control,
// and in the trial design the pills in a text channel's header.

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

/** Switches the design the way another window of the app does: stored, then announced. */
async function design(page: Page, name: "classic" | "v2-light") {
  await page.evaluate((d) => {
    localStorage.setItem("pelk:design", d);
    window.dispatchEvent(new StorageEvent("storage", { key: "pelk:design" }));
  }, name);
  await expect(page.locator("html")).toHaveAttribute("data-design", name);
}

const strip = (page: Page) =>
  page.getByRole("region", { name: "Командирский канал и шёпот" });

test("a command channel listened to shows in the side strip and is stopped from there", async ({
  browser,
}) => {
  test.setTimeout(120_000);
  const alice = await signedIn(browser, seeded.alice);
  const boris = await signedIn(browser, seeded.boris);
  await joinVoice(alice, "Общий");
  await expect(strip(alice)).toHaveCount(0);

  await voiceCard(alice, "Штаб").dblclick();
  const command = strip(alice).locator(".side-row.is-command");
  await expect(command).toContainText("Штаб");
  await expect(command).not.toContainText("подключаемся", { timeout: 20_000 });
  // No command key is bound on a fresh page.
  await expect(command.locator(".side-key")).toHaveText("нет клавиши");
  await expect(voiceCard(boris, "Штаб").locator(".voice-person")).toHaveText([
    "Алиса",
  ]);
  await shootRenderedDesigns(alice, test.info(), "side-strip-command");

  await design(alice, "classic");
  await strip(alice)
    .getByRole("button", { name: "Перестать слушать командирский" })
    .click();
  await expect(strip(alice)).toHaveCount(0);
  await expect(voiceCard(boris, "Штаб").locator(".voice-person")).toHaveCount(
    0,
    { timeout: 20_000 },
  );
  // Her own channel goes on.
  await expect(voiceCard(boris, "Общий").locator(".voice-person")).toHaveText([
    "Алиса",
  ]);
});

test("a whisper target chosen from the bar's menu shows in the side strip; in the trial design the dock carries it", async ({
  browser,
}) => {
  test.setTimeout(120_000);
  const boris = await signedIn(browser, seeded.boris);
  await joinVoice(boris, "Общий");

  // Classic: the bar's microphone menu ends with the whisper menu.
  await boris.getByRole("button", { name: "Микрофон и режим" }).click();
  const micMenu = boris.getByRole("menu", { name: "Микрофон" });
  await expect(micMenu).toBeVisible();
  await expect(micMenu.getByText("Шёпот: клавиша не назначена")).toBeVisible();
  // His own channel is no whisper target.
  await expect(
    micMenu.getByRole("menuitemradio", { name: "В канал «Общий»" }),
  ).toHaveCount(0);
  await micMenu
    .getByRole("menuitemradio", { name: "В канал «На двоих»" })
    .click();
  const row = strip(boris).getByRole("button", { name: /^Шёпот:/ });
  await expect(row).toContainText("Шёпот: На двоих");
  await expect(row).toContainText("нет клавиши");

  // The row opens the same menu, with the target checked; a role replaces it.
  await row.click();
  const whom = boris.getByRole("menu", { name: "Кому шептать" });
  await expect(
    whom.getByRole("menuitemradio", { name: "В канал «На двоих»" }),
  ).toHaveAttribute("aria-checked", "true");
  await whom
    .getByRole("menuitemradio", { name: "Всем с ролью «Модератор»" })
    .click();
  await expect(whom).toHaveCount(0);
  await expect(row).toContainText("Шёпот: Модератор");
  await shootRenderedDesigns(boris, test.info(), "whisper-row");

  // The trial design: the dock holds the whisper control, the strip leaves it.
  await design(boris, "v2-light");
  const dock = boris.locator(".voice-dock");
  const whisper = dock.getByRole("button", { name: /Шёпот/ });
  await expect(whisper).toHaveAttribute(
    "data-tip",
    "Шёпот всем с ролью «Модератор», не выходя из канала. Сменить можно щелчком",
  );
  await expect(strip(boris)).toHaveCount(0);
  await whisper.click();
  await expect(whisper).toHaveClass(/is-open/);
  await boris.getByRole("menuitem", { name: "Не шептать" }).click();
  await expect(whisper).toHaveAttribute(
    "data-tip",
    "Кому шептать: выберите щелчком",
  );
  // The web version has no in-game window to offer.
  await expect(
    boris.getByRole("button", { name: "Окно «в игре»" }),
  ).toHaveCount(0);
});

test("in the trial design the voice pill stands in a text channel's header, opens the room, and the last channel's pill brings one back", async ({
  browser,
}) => {
  test.setTimeout(120_000);
  const alice = await signedIn(browser, seeded.alice);
  await design(alice, "v2-light");
  await joinVoice(alice, "Общий");
  await expect(alice.locator(".voice-dock")).toContainText("Подключено", {
    timeout: 20_000,
  });

  // Looking at a chat, the pill replaces the dock.
  await alice.locator(".text-channel", { hasText: "общий-чат" }).click();
  const pill = alice.getByRole("group", { name: "Ваш голосовой канал" });
  await expect(pill).toBeVisible();
  await expect(pill.locator(".vpill-sub")).toHaveText("1 человек");
  await expect(alice.locator(".voice-dock")).toHaveCount(0);
  await expect(
    pill.getByRole("button", { name: "Выключить микрофон" }),
  ).toBeVisible();
  await alice.screenshot({ path: test.info().outputPath("voice-pill.png") });

  await pill
    .getByRole("button", { name: "Открыть голосовой канал Общий" })
    .click();
  await expect(
    alice.getByRole("region", { name: "Голосовой канал «Общий»" }),
  ).toBeVisible();
  await expect(pill).toHaveCount(0);
  await expect(alice.locator(".voice-dock")).toBeVisible();

  // Leaving from the pill offers the channel again.
  await alice.locator(".text-channel", { hasText: "общий-чат" }).click();
  // Pointing at the leave button slides its word out; the pill makes room for it.
  const leave = pill.getByRole("button", { name: "Отключиться от голоса" });
  const word = leave.locator(".vpill-leave-text");
  await expect(word).toBeHidden();
  await leave.hover();
  await expect(word).toBeVisible();
  await expect(pill).not.toHaveAttribute("style", /--grow: 0px/);
  await alice.screenshot({
    path: test.info().outputPath("voice-pill-leave.png"),
  });
  await leave.click();
  const back = alice.getByRole("group", { name: "Последний голосовой канал" });
  await expect(back).toContainText("Общий");
  await expect(back.locator(".vpill-sub")).toHaveText("пусто", {
    timeout: 20_000,
  });
  await alice.screenshot({
    path: test.info().outputPath("last-voice-pill.png"),
  });
  await back.getByRole("button", { name: "Вернуться в канал Общий" }).click();
  await expect(
    alice.getByRole("region", { name: "Голосовой канал «Общий»" }),
  ).toBeVisible();
  await expect(back).toHaveCount(0);

  // The classic design keeps the bar in the sidebar and no pills.
  await alice.locator(".text-channel", { hasText: "общий-чат" }).click();
  await design(alice, "classic");
  await expect(pill).toHaveCount(0);
  await expect(alice.locator(".sidebar .voice-bar")).toBeVisible();
});
