import { expect, test } from "@playwright/test";
import { resetServices, seeded } from "./serviceControl";
import {
  closePersonContexts,
  joinVoice,
  signedIn,
  voiceCard,
} from "./workspacePage";

// A moderator's disconnect on the page users load: the service ends the person's session on
// the media server, so her own client leaves the room too and does not come back by itself.

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

test("a moderator disconnects Вера: her page leaves the room with the notice and stays out, the others see her gone", async ({
  browser,
}) => {
  test.setTimeout(90_000);
  const alice = await signedIn(browser, seeded.alice);
  const vera = await signedIn(browser, seeded.vera);
  await joinVoice(alice, "Общий");
  await joinVoice(vera, "Общий");
  const veraRow = voiceCard(alice, "Общий").locator(".voice-person", {
    hasText: "Вера",
  });
  await expect(veraRow).toBeVisible();

  await veraRow.click({ button: "right" });
  await alice.getByRole("menuitem", { name: "Отключить от голоса" }).click();

  await expect(
    vera.getByText("Модератор отключил вас от голосового канала"),
  ).toBeVisible();
  const room = vera.getByRole("region", { name: "Голосовой канал «Общий»" });
  await expect(room).toHaveCount(0);
  await expect(
    vera.getByRole("button", { name: "Отключиться от голоса" }),
  ).toHaveCount(0);
  await expect(veraRow).toHaveCount(0);
  // Her client does not reconnect on its own: after a while she is still out everywhere.
  await vera.waitForTimeout(4000);
  await expect(room).toHaveCount(0);
  await expect(
    voiceCard(vera, "Общий").locator(".voice-person", { hasText: "Вера" }),
  ).toHaveCount(0);
  await expect(veraRow).toHaveCount(0);
});
