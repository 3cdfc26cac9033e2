import { expect } from "@playwright/test";
import { shootBothDesigns } from "./designShots";
import { serviceUrls } from "./env";
import { resetServices, seeded } from "./serviceControl";
import { accountOf } from "./settingsPage";
import { speechTest as test } from "./speech";
import {
  closePersonContexts,
  joinVoice,
  rail,
  signedIn,
} from "./workspacePage";

// The voice stage on the page users load, with a real room on the development media
// server: tiles, the per-person volume, the connection figures and the voice bar.

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

test("two people see each other's tiles light up, set a volume from the menu, read the link and leave from the bar", async ({
  browser,
}) => {
  test.setTimeout(120_000);
  const alice = await signedIn(browser, seeded.alice);
  const boris = await signedIn(browser, seeded.boris);
  await joinVoice(alice, "Общий");
  await joinVoice(boris, "Общий");
  const room = boris.getByRole("region", { name: "Голосовой канал «Общий»" });
  await expect(room.locator(".tile")).toHaveText([/Борис/, /Алиса/]);
  await expect(room.locator(".tiles")).toHaveClass(/tiles-l/);
  await expect(room.locator(".tile", { hasText: "Борис" })).toContainText("вы");

  // Alice's fake microphone speaks: her tile on Boris's page lights up.
  const aliceTile = room.locator(".tile", { hasText: "Алиса" });
  await expect(aliceTile).toHaveClass(/is-speaking/, { timeout: 30_000 });
  // The ring follows her level between words too; on a loaded machine its lit moment may
  // come a while after the tile is marked as speaking.
  await expect(
    aliceTile.locator(".tile-ring .cell.is-lit").first(),
  ).toBeAttached({ timeout: 30_000 });
  await boris.screenshot({ path: test.info().outputPath("stage-l.png") });

  // Volume 0 from her menu: the tile says so, the menu offers no reset to 100 %.
  await aliceTile.getByRole("button", { name: "Действия: Алиса" }).click();
  const menu = boris.getByRole("menu");
  await menu.getByRole("menuitemcheckbox").click();
  await expect(aliceTile.locator(".tile-state")).toHaveText("Заглушён для вас");
  await expect(aliceTile.getByLabel("Заглушён для вас")).toBeVisible();
  await boris.keyboard.press("Escape");
  await aliceTile.click({ button: "right" });
  await expect(boris.getByRole("menu")).toBeVisible();
  await expect(
    boris.getByRole("menuitem", { name: "Громкость 100%" }),
  ).toHaveCount(0);
  await boris.keyboard.press("Escape");

  // Her connection figures open from the tile.
  await aliceTile.getByRole("button", { name: /^Связь с Алиса/ }).click();
  const pop = boris.getByRole("dialog", { name: "Связь с Алиса" });
  await expect(pop).toContainText("Пинг");
  await expect(pop).toContainText("Потери, входящие");
  await boris.screenshot({ path: test.info().outputPath("net-popover.png") });
  await boris.keyboard.press("Escape");
  await expect(pop).toHaveCount(0);

  // The bar in the sidebar controls voice and leaves it.
  const bar = boris.locator(".voice-bar");
  await expect(bar).toContainText("Подключено");
  await expect(bar).toContainText("Общий");
  await bar.getByRole("button", { name: "Выключить звук" }).click();
  await expect(
    room.locator(".tile", { hasText: "Борис" }).locator(".tile-state"),
  ).toHaveText("Звук выкл.");
  await bar.screenshot({ path: test.info().outputPath("bar.png") });
  await bar.getByRole("button", { name: "Выйти из голоса" }).click();
  await expect(room).toHaveCount(0);
  await expect(bar).toHaveCount(0);
});

test("the tiles keep the roles of the room's own community while Борис looks at another one, where he is the owner", async ({
  browser,
  request,
}, info) => {
  test.setTimeout(120_000);
  const { headers } = await accountOf(request, seeded.boris);
  const created = await request.post(`${serviceUrls[0]}/api/communities`, {
    headers,
    data: { name: "Тихая гавань" },
  });
  expect(created.ok()).toBe(true);
  const alice = await signedIn(browser, seeded.alice);
  const boris = await signedIn(browser, seeded.boris);
  await joinVoice(alice, "Общий");
  await joinVoice(boris, "Общий");
  const room = boris.getByRole("region", { name: "Голосовой канал «Общий»" });
  const roleOf = (name: string) =>
    room.locator(".tile", { hasText: name }).locator(".tile-role");
  await expect(roleOf("Борис")).toHaveText("Модератор · вы");
  await expect(roleOf("Алиса")).toHaveText("владелец");

  await rail(boris)
    .getByRole("button", { name: /Тихая гавань/ })
    .click();
  await expect(boris.locator(".sidebar-title")).toHaveText("Тихая гавань");
  await expect(room).toBeVisible();
  await expect(roleOf("Борис")).toHaveText("Модератор · вы");
  await expect(roleOf("Алиса")).toHaveText("владелец");
  // The rights on hand are the other community's: the room offers no team split there.
  await expect(room.getByRole("button", { name: /Команды/ })).toHaveCount(0);
  await shootBothDesigns(boris, info, "room-from-another-community");
});
