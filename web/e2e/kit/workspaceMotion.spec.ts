import { expect, test, type Page } from "@playwright/test";
import { resetServices, seeded } from "../serviceControl";
import { closePersonContexts, signedIn } from "../workspacePage";
import { countArrivals } from "./arrivals";

// Motion on the page users load, in the trial design.

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

// The design chosen in another window arrives through a storage event.
async function toTrialDesign(page: Page) {
  await page.evaluate(() => {
    localStorage.setItem("pelk:design", "v2-light");
    window.dispatchEvent(new StorageEvent("storage", { key: "pelk:design" }));
  });
  await expect(page.locator("html")).toHaveAttribute("data-design", "v2-light");
}

async function slowAnimations(page: Page, playbackRate: number) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Animation.enable");
  await cdp.send("Animation.setPlaybackRate", { playbackRate });
}

const textChannel = (page: Page, name: string) =>
  page.locator(".map-text").getByRole("button", { name });

test("switching channels leaves one inert ghost of the old view that role queries never find", async ({
  browser,
}) => {
  const alice = await signedIn(browser, seeded.alice);
  await toTrialDesign(alice);
  await textChannel(alice, "общий-чат").click();
  const main = alice.locator(".main-area");
  await expect(main.getByRole("heading", { name: "общий-чат" })).toBeVisible();

  // Held time keeps the ghost on screen while it is looked at, and slowed animations keep
  // the new view entering until it has been looked at, however busy the machine is.
  await alice.clock.install();
  await alice.clock.pauseAt(Date.now() + 1000);
  await slowAnimations(alice, 0.01);
  await textChannel(alice, "новости").click();
  const ghost = main.locator(".main-view.is-leaving");
  await expect(ghost).toHaveCount(1);
  await expect(ghost).toContainText("общий-чат");
  await expect(ghost).toHaveAttribute("inert", "");
  await expect(ghost).toHaveAttribute("aria-hidden", "true");
  await expect(main.getByRole("heading", { name: "общий-чат" })).toHaveCount(0);
  await expect(main.getByRole("heading", { name: "новости" })).toHaveCount(1);
  await expect(main.locator(".main-view:not(.is-leaving)")).toHaveClass(
    /is-entering/,
  );

  await alice.clock.runFor(200);
  await expect(ghost).toHaveCount(0);
});

test("the members panel leaves as a ghost and slides back in", async ({
  browser,
}, testInfo) => {
  const alice = await signedIn(browser, seeded.alice);
  await toTrialDesign(alice);
  const panel = alice.getByRole("complementary", { name: "Участники" });
  await expect(panel).toBeVisible();
  const arrivals = await countArrivals(alice, ".members-panel.is-leaving");
  await alice
    .getByRole("button", { name: "Свернуть список участников" })
    .click();
  await expect(panel).toHaveCount(0);
  expect(await arrivals()).toEqual({ count: 1, inert: 1 });

  // Slowed down, so the picture catches the panel on its way in.
  await slowAnimations(alice, 0.02);
  await alice
    .getByRole("button", { name: /Показать участников сообщества/ })
    .click();
  await expect(panel).toBeVisible();
  expect(await panel.evaluate((el) => getComputedStyle(el).animationName)).toBe(
    "v2-panel-in",
  );
  await alice.screenshot({ path: testInfo.outputPath("panel-entering.png") });
});
