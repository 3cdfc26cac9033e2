import { expect, type Page } from "@playwright/test";
import {
  framesOf,
  recordArrivals,
  slowMotion,
  useMotionMode,
  type MotionMode,
} from "./motionLog";
import { resetServices, seeded } from "./serviceControl";
import { speechTest as test } from "./speech";
import { closePersonContexts, joinVoice, signedIn } from "./workspacePage";

// Voice on the page users load, with real rooms on the development media server: how the
// voice dock arrives, how a tile of a person who leaves goes, and how the voice pill of a
// text channel's header comes and goes, in each design and motion preference.

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

const expected: Record<
  MotionMode,
  {
    bar: string[];
    tileGhost: string[] | null;
    pillIn: string[];
    pillGhost: string[];
  }
> = {
  trial: {
    bar: ["opacity 220", "transform 220"],
    tileGhost: ["v2-tile-out 160"],
    pillIn: ["v2-vpill-in 420"],
    pillGhost: ["v2-vpill-out 160"],
  },
  reduced: {
    bar: ["opacity 220"],
    tileGhost: ["v2-fade-out 160"],
    pillIn: ["v2-fade-in 220"],
    pillGhost: ["v2-fade-out 160"],
  },
  // The classic design has no pills; its bar and tiles come and go at once.
  classic: { bar: [], tileGhost: null, pillIn: [], pillGhost: [] },
};

const leaveVoice = (page: Page) =>
  page.getByRole("button", { name: /^(Отключиться|Выйти из голоса)$/ }).click();

for (const mode of ["trial", "reduced", "classic"] as const) {
  const want = expected[mode];

  test(`${mode}: the voice bar arrives, a leaving person's tile and the voice pill go as the mode asks`, async ({
    browser,
  }) => {
    test.setTimeout(180_000);
    const alice = await signedIn(browser, seeded.alice);
    await useMotionMode(alice, mode);
    const bars = await recordArrivals(alice, ".voice-bar");
    await joinVoice(alice, "Общий");
    const bar = alice.locator(".voice-bar");
    await expect(bar).toContainText("Подключено", { timeout: 20_000 });
    expect((await bars()).map((a) => a.motion)).toEqual([want.bar]);

    const boris = await signedIn(browser, seeded.boris);
    await joinVoice(boris, "Общий");
    const room = alice.getByRole("region", { name: "Голосовой канал «Общий»" });
    const tile = room.locator(".tile:not(.is-leaving)", { hasText: "Борис" });
    await expect(tile).toBeVisible({ timeout: 20_000 });
    const tiles = await recordArrivals(alice, ".tile");
    if (mode === "trial") {
      // Held time keeps the ghost while it is photographed on its way out.
      await alice.clock.install();
      const now = await alice.evaluate(() => Date.now());
      await alice.clock.pauseAt(now + 500);
    }
    await leaveVoice(boris);
    await expect(tile).toHaveCount(0, { timeout: 20_000 });
    const ghost = room.locator(".tile.is-leaving");
    if (want.tileGhost) {
      await expect
        .poll(tiles)
        .toEqual([{ leaving: true, motion: want.tileGhost }]);
    }
    if (mode === "trial") {
      await expect(ghost).toHaveAttribute("inert", "");
      // Leaving eases in: most of the change comes late.
      await framesOf(ghost, room, "tile-leaving", [0.5, 0.75, 0.9]);
      await alice.clock.runFor(200);
      await alice.clock.resume();
    }
    await expect(ghost).toHaveCount(0);
    if (!want.tileGhost) expect(await tiles()).toEqual([]);

    // Looking at a chat in the trial design, the pill stands in the header.
    const pills = await recordArrivals(alice, ".vpill");
    if (mode === "trial") await slowMotion(alice, 0.01);
    await alice.locator(".text-channel", { hasText: "общий-чат" }).click();
    const pill = alice.getByRole("group", { name: "Ваш голосовой канал" });
    if (mode === "classic") {
      await expect(alice.locator(".sidebar .voice-bar")).toBeVisible();
      expect(await pills()).toEqual([]);
      return;
    }
    await expect(pill).toBeVisible();
    if (mode === "trial") {
      await framesOf(
        alice.locator(".vpill"),
        alice.locator(".chat-header"),
        "pill-entering",
      );
      await slowMotion(alice, 1);
    }
    await pill.getByRole("button", { name: "Отключиться от голоса" }).click();
    const back = alice.getByRole("group", {
      name: "Последний голосовой канал",
    });
    await expect(back).toBeVisible();
    // The last channel's pill takes the place as the own one leaves as a ghost.
    await expect.poll(pills).toEqual([
      { leaving: false, motion: want.pillIn },
      { leaving: false, motion: want.pillIn },
      { leaving: true, motion: want.pillGhost },
    ]);
  });
}
