import { expect, type Page } from "@playwright/test";
import { receivedLevels } from "./receivedAudio.mjs";
import { resetServices, seeded } from "./serviceControl";
import { speechTest as test } from "./speech";
import { closePersonContexts, joinVoice, signedIn } from "./workspacePage";

// The voice page of the settings on the page users load, with voice through the development
// media server.

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

async function openVoiceSettings(page: Page) {
  await page.getByRole("button", { name: "Настройки" }).click();
  const dialog = page.getByRole("dialog", { name: "Настройки" });
  await expect(
    dialog.getByRole("region", { name: "Микрофон", exact: true }),
  ).toBeVisible();
  return dialog;
}

/** Remote voices the page plays: the media library gives each its own audio element. */
const playedTracks = (page: Page) =>
  page.evaluate(
    () =>
      [...document.querySelectorAll("audio")].filter(
        (element) =>
          element.srcObject instanceof MediaStream &&
          element.srcObject
            .getAudioTracks()
            .some((t) => t.readyState === "live"),
      ).length,
  );

test("a capture setting changed in a call leaves the listener exactly one voice of the speaker", async ({
  browser,
}) => {
  test.setTimeout(120_000);
  const alice = await signedIn(browser, seeded.alice);
  const boris = await signedIn(browser, seeded.boris);
  await joinVoice(alice, "Общий");
  await joinVoice(boris, "Общий");
  await expect.poll(() => playedTracks(boris), { timeout: 20_000 }).toBe(1);

  const settings = await openVoiceSettings(alice);
  for (const round of [1, 2]) {
    const echo = settings.getByRole("checkbox", { name: "Эхоподавление" });
    // The drawn box covers the native one, as a user sees it: click its text.
    await settings.getByText("Эхоподавление", { exact: true }).click();
    await expect(echo, `round ${round}`).toBeChecked({
      checked: round % 2 === 0,
    });
    // The new track reaches Boris and the old one goes: one voice, still heard.
    await expect
      .poll(async () => (await receivedLevels(boris, 3000)).loudest, {
        timeout: 30_000,
      })
      .toBeGreaterThan(-45);
    await expect.poll(() => playedTracks(boris), { timeout: 15_000 }).toBe(1);
  }
  await expect(
    boris.locator(".voice-room-people li", { hasText: "Алиса" }),
  ).toHaveCount(1);
});
