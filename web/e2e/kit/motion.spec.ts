import { expect, test, type Page } from "@playwright/test";
import { countArrivals } from "./arrivals";
import { openGallery, settle, type Design } from "./gallery";

// Scripted motion in a real page: which changes leave ghosts, which slide. The tests look
// at what appears, never at how long it takes.

async function raiseAndCloseToast(page: Page) {
  await page.getByRole("button", { name: "Успех" }).click();
  const toast = page.locator(".toast:not(.is-leaving)");
  await expect(toast).toHaveText(/Ник скопирован/);
  await toast.getByRole("button", { name: "Скрыть уведомление" }).click();
  await expect(toast).toHaveCount(0);
}

test.describe("leave ghosts", () => {
  for (const [design, hidden, ghosts] of [
    ["classic", false, 0],
    ["v2-light", false, 1],
    ["v2-light", true, 0],
  ] as const) {
    test(`a toast closed under ${design}${hidden ? " on a hidden page" : ""} leaves ${ghosts} ghosts`, async ({
      page,
    }) => {
      await openGallery(page, design as Design);
      if (hidden)
        await page.evaluate(() =>
          Object.defineProperty(document, "hidden", { get: () => true }),
        );
      const arrivals = await countArrivals(page, ".toast.is-leaving");
      await raiseAndCloseToast(page);
      await settle(page);
      expect(await arrivals()).toEqual({ count: ghosts, inert: ghosts });
      // A ghost is a passing copy: it goes by itself and never answers for the toast.
      await expect(page.locator(".toast")).toHaveCount(0);
    });
  }
});

test.describe("the segment pick", () => {
  test("slides when a segment is clicked, and is only re-placed when the window resizes", async ({
    page,
  }) => {
    await page.setViewportSize({ width: 1280, height: 800 });
    await openGallery(page, "v2-light");
    const group = page.getByRole("radiogroup", { name: "Вид" });
    await group.scrollIntoViewIfNeeded();
    await settle(page);
    const pick = group.locator(".segment-pick");
    await pick.evaluate((el) => {
      const runs: string[] = [];
      (window as unknown as { runs: string[] }).runs = runs;
      el.addEventListener("transitionrun", (e) =>
        runs.push((e as TransitionEvent).propertyName),
      );
    });
    const runs = () =>
      page.evaluate(() => (window as unknown as { runs: string[] }).runs);

    await group.getByRole("radio", { name: "Комната" }).click();
    await expect.poll(runs).toContain("transform");

    await page.evaluate(() => {
      (window as unknown as { runs: string[] }).runs.length = 0;
    });
    const wide = await pick.evaluate((el) => el.style.transform);
    await page.setViewportSize({ width: 760, height: 800 });
    await expect
      .poll(() => pick.evaluate((el) => el.style.transform))
      .not.toBe(wide);
    await settle(page);
    expect(await runs()).toEqual([]);
  });
});

test.describe("the main view", () => {
  for (const [design, ghosts, entering] of [
    ["classic", 0, false],
    ["v2-light", 1, true],
  ] as const) {
    test(`a new view under ${design} leaves ${ghosts} ghosts of the old one`, async ({
      page,
    }, testInfo) => {
      await openGallery(page, design);
      const group = page.getByRole("radiogroup", { name: "Вид" });
      await group.scrollIntoViewIfNeeded();
      await settle(page);
      const arrivals = await countArrivals(page, ".main-view.is-leaving");
      await group.getByRole("radio", { name: "События" }).click();
      const live = page.locator(".gallery-main .main-view:not(.is-leaving)");
      await expect(live).toHaveText(/Ближайшие события/);
      if (entering) {
        await expect(live).toHaveClass(/is-entering/);
        await page
          .locator(".gallery-main")
          .screenshot({ path: testInfo.outputPath("view-entering.png") });
      }
      // The ghost is inert and hidden, so role queries find only the new view.
      await expect(
        page.locator(".gallery-main").getByRole("heading"),
      ).toHaveText(["События"]);
      expect(await arrivals()).toEqual({ count: ghosts, inert: ghosts });
      await expect(live).not.toHaveClass(/is-entering/);
      await expect(page.locator(".gallery-main .main-view")).toHaveCount(1);
    });
  }
});

test("with motion switched off, as over a game, only avatars keep their animations", async ({
  page,
}) => {
  await openGallery(page, "v2-light");
  const motion = () =>
    page.evaluate(() => {
      const style = (selector: string) =>
        getComputedStyle(document.querySelector(selector)!);
      return {
        button: style(".button").transitionDuration,
        dot: style(".avatar > .status-dot").animationName,
      };
    });
  expect((await motion()).button).not.toBe("0s");
  await page.evaluate(() =>
    document.documentElement.setAttribute("data-motion", "off"),
  );
  expect(await motion()).toEqual({ button: "0s", dot: "v2-ic-pop" });
});
