import { expect, test, type Page } from "@playwright/test";
import { resetServices, seeded } from "./serviceControl";
import { closePersonContexts, signedIn } from "./workspacePage";

// Idleness on the page users load: ten minutes without input in Alice's page (no shell in
// a browser) make her away for Vera, and her first input brings her back.

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

const aliceRow = (page: Page) =>
  page
    .getByRole("complementary", { name: "Участники" })
    .locator(".member-item", { hasText: "Алиса" });

test("Alice left alone for eleven minutes is away for Vera until she moves the mouse", async ({
  browser,
}) => {
  const vera = await signedIn(browser, seeded.vera);
  const alice = await signedIn(browser, seeded.alice);
  await alice.clock.install();
  await alice.reload();
  await expect(alice.locator(".workspace")).toBeVisible();
  await expect(aliceRow(vera).locator(".avatar")).toHaveClass(/is-online/);

  await alice.clock.fastForward("11:00");
  // The detector looks every 30 s: the clock moves on one look at a time until the service
  // has her idle.
  await expect
    .poll(
      async () => {
        await alice.clock.fastForward("00:31");
        return aliceRow(vera).locator(".avatar").getAttribute("class");
      },
      { timeout: 20_000 },
    )
    .toMatch(/is-away/);

  await alice.mouse.move(200, 200);
  await alice.mouse.move(220, 210);
  await expect(aliceRow(vera).locator(".avatar")).toHaveClass(/is-online/);
});
