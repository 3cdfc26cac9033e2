import { expect, test, type Page } from "@playwright/test";
import { resetServices, seeded } from "./serviceControl";
import { closePersonContexts, signedIn } from "./workspacePage";

// Presence in the workspace follows the other person's page: signing in shows them online at
// once, closing the page shows them offline.

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

const members = (page: Page) =>
  page.getByRole("complementary", { name: "Участники" });

test("a co-member shows online while her page is open and offline once it closes", async ({
  browser,
}) => {
  const alice = await signedIn(browser, seeded.alice);
  const offline = members(alice).getByRole("region", { name: "Не в сети" });
  const veraRow = members(alice).locator(".member-item", { hasText: "Вера" });
  await expect(offline.getByText("Вера")).toBeVisible();
  await expect(veraRow).not.toHaveClass(/is-online/);

  const vera = await signedIn(browser, seeded.vera);
  await expect(veraRow).toHaveClass(/is-online/);
  await expect(offline.getByText("Вера")).toHaveCount(0);
  // Alice is online for Vera too, without doing anything.
  await expect(
    members(vera).locator(".member-item", { hasText: "Алиса" }),
  ).toHaveClass(/is-online/);

  await vera.context().close();
  await expect(veraRow).not.toHaveClass(/is-online/);
  await expect(offline.getByText("Вера")).toBeVisible();
});
