import { expect, test, type Page } from "@playwright/test";
import { serviceUrls } from "./env";
import { reportJoined } from "./mediaReports";
import {
  framesOf,
  playing,
  recordArrivals,
  slowMotion,
  useMotionMode,
  type MotionMode,
} from "./motionLog";
import { scriptShell } from "./scriptedShell";
import { channelId, resetServices, seeded } from "./serviceControl";
import { connectAs } from "./socketClient";
import { closePersonContexts, signedIn, voiceCard } from "./workspacePage";

// How the workspace's pieces come and go on the page users load: with motion in the trial
// design, with fades only when the system asks for reduced motion, and as the classic
// design has always shown them. What plays is read from the browser's own animations.

const [base] = serviceUrls;

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

const ARRIVE = {
  trial: ["opacity 220", "transform 220"],
  classic: [],
  reduced: ["opacity 220"],
};

const expected: Record<
  MotionMode,
  {
    arrive: string[];
    stripLeaves: boolean;
    found: string[];
    bump: string[];
    selectionIn: string[];
    selectionOut: string[] | null;
  }
> = {
  trial: {
    arrive: ARRIVE.trial,
    stripLeaves: true,
    found: ["v2-found 2140"],
    bump: ["v2-bump 220"],
    selectionIn: ["v2-sel-in 220"],
    selectionOut: ["v2-sel-out 160"],
  },
  classic: {
    arrive: ARRIVE.classic,
    stripLeaves: false,
    found: ["message-found 1600"],
    bump: [],
    selectionIn: [],
    selectionOut: null,
  },
  reduced: {
    arrive: ARRIVE.reduced,
    stripLeaves: false,
    found: [],
    bump: [],
    selectionIn: ["v2-fade-in 220"],
    selectionOut: ["v2-fade-out 160"],
  },
};

async function shot(page: Page, name: string) {
  await page.screenshot({ path: test.info().outputPath(name) });
}

const textChannel = (page: Page, name: string) =>
  page.locator(".text-channel", { hasText: name });

for (const mode of ["trial", "classic", "reduced"] as const) {
  const want = expected[mode];

  test(`${mode}: a failure strip and search rows arrive, the strip leaves, a found message is marked and the update offer drops in as the mode asks`, async ({
    browser,
  }) => {
    test.setTimeout(120_000);
    const page = await signedIn(browser, seeded.alice);
    await useMotionMode(page, mode);
    await textChannel(page, "общий-чат").click();

    // A message the service refuses raises the failure strip.
    const strips = await recordArrivals(page, ".strip");
    await page.route("**/api/channels/*/messages", (route) =>
      route.request().method() === "POST"
        ? route.fulfill({
            status: 500,
            contentType: "application/json",
            body: JSON.stringify({ detail: "Сервис прилёг" }),
          })
        : route.fallback(),
    );
    const box = page.locator(".chat textarea");
    await box.fill("не дойдёт");
    await box.press("Enter");
    const strip = page.locator(".main-area .strip", {
      hasText: "Сервис прилёг",
    });
    await expect(strip).toBeVisible();
    expect((await strips()).map((a) => a.motion)).toEqual([want.arrive]);
    await shot(page, `${mode}-strip.png`);

    // Dismissed, it stays a moment marked as leaving where the mode animates that.
    await page.clock.install();
    await page.clock.pauseAt(Date.now() + 1000);
    await strip.getByRole("button", { name: "Скрыть" }).click();
    if (want.stripLeaves) {
      await expect(strip).toHaveClass(/is-leaving/);
      expect(await playing(strip)).toContain("strip-out 160");
      await page.clock.runFor(200);
    }
    await expect(strip).toHaveCount(0);
    await page.clock.resume();

    // Rows of the search palette arrive; the message found is marked when it opens.
    const rows = await recordArrivals(page, ".search-row");
    await page.keyboard.press("Control+K");
    const palette = page.getByRole("dialog", { name: "Поиск" });
    await palette.getByRole("tab", { name: "Сообщения" }).click();
    await palette
      .getByRole("textbox", { name: "Найти канал, человека или действие" })
      .fill("Сообщение 1");
    const row = palette
      .getByRole("option")
      .filter({ hasText: /: Сообщение 1#общий-чат,/ });
    await expect(row).toBeVisible({ timeout: 15_000 });
    const arrived = await rows();
    expect(arrived.length).toBeGreaterThan(0);
    for (const one of arrived) expect(one.motion).toEqual(want.arrive);

    // Slowed, the wash is still playing when it is read.
    await slowMotion(page, 0.02);
    await row.click();
    const found = page.locator("article.message.is-found");
    await expect(found).toHaveCount(1, { timeout: 20_000 });
    expect(await playing(found)).toEqual(want.found);
    if (mode === "trial") {
      await framesOf(found, found, "found-wash", [0.03, 0.5, 0.9]);
    }
    await slowMotion(page, 1);

    // The update offer arrives after a start-up.
    await scriptShell(page, { version: "0.23.0", notes: "- Быстрее вход" });
    const offers = await recordArrivals(page, ".banner-update");
    await page.reload();
    await expect(page.locator(".banner-update")).toContainText(
      "Доступна версия 0.23.0",
    );
    expect((await offers()).map((a) => a.motion)).toEqual([want.arrive]);
  });

  test(`${mode}: the mention counter bumps at a new count and the selection bar comes and goes as the mode asks`, async ({
    browser,
    request,
  }) => {
    test.setTimeout(120_000);
    const boris = await connectAs(request, base, seeded.boris);
    const vera = await connectAs(request, base, seeded.vera);
    try {
      const page = await signedIn(browser, seeded.alice);
      await useMotionMode(page, mode);
      await textChannel(page, "общий-чат").click();

      const news = await channelId(request, base, boris.headers, "новости");
      const mention = (body: string) =>
        boris.call("POST", `/api/channels/${news}/messages`, { body });
      const badge = textChannel(page, "новости").locator(".badge");
      await mention("@alice раз");
      await expect(badge).toHaveAttribute("aria-label", "упоминаний: 1");
      // The bump of its first appearance is over before the count changes.
      await expect.poll(() => playing(badge)).toEqual([]);
      await slowMotion(page, 0.02);
      await mention("@alice два");
      await expect(badge).toHaveAttribute("aria-label", "упоминаний: 2");
      expect(await playing(badge)).toEqual(want.bump);
      if (mode === "trial")
        await framesOf(
          badge,
          textChannel(page, "новости"),
          "counter-bump",
          [0.2, 0.4, 0.8],
        );
      await slowMotion(page, 1);

      // Two people seated by the media server's report; Вера is picked in the map.
      const general = await channelId(request, base, boris.headers, "Общий");
      for (const who of [vera, boris])
        await reportJoined(base, { userId: who.id, channelId: general });
      // The trial design folds a channel's people away until asked.
      if (mode !== "classic")
        await page
          .getByRole("button", { name: "Показать участников: Общий" })
          .click();
      const person = voiceCard(page, "Общий").locator(".voice-person", {
        hasText: "Вера",
      });
      await expect(person).toBeVisible();
      const bars = await recordArrivals(page, ".selection-bar");
      await person.click({ modifiers: ["Control"] });
      const bar = page.getByRole("region", { name: "Выбранные участники" });
      await expect(bar).toContainText("Выбрано: 1");
      const place = await bar.boundingBox();
      if (mode === "trial") {
        // Held time keeps the ghost while it is photographed on its way out.
        await page.clock.install();
        const now = await page.evaluate(() => Date.now());
        await page.clock.pauseAt(now + 50);
      }
      await page.keyboard.press("Escape");
      await expect(bar).toHaveCount(0);
      if (mode === "trial") {
        const area = {
          ...place!,
          y: place!.y - 16,
          height: place!.height + 32,
        };
        await framesOf(
          page.locator(".selection-bar.is-leaving"),
          area,
          "selection-leaving",
          [0.5, 0.75, 0.9],
        );
        await page.clock.runFor(200);
        await page.clock.resume();
      }
      await expect
        .poll(async () => (await bars()).length)
        .toBe(want.selectionOut ? 2 : 1);
      const [shown, ghost] = await bars();
      expect(shown).toEqual({ leaving: false, motion: want.selectionIn });
      if (want.selectionOut)
        expect(ghost).toEqual({ leaving: true, motion: want.selectionOut });
    } finally {
      boris.close();
      vera.close();
    }
  });
}
