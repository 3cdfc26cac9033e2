import { expect, test } from "@playwright/test";
import { seeded } from "./serviceControl";
import { recordStripTexts } from "./stripTexts";
import { startVoiceStack } from "./voiceStack.mjs";
import { closePersonContexts, signedIn, voiceCard } from "./workspacePage";

// The page users load, in a call whose media server dies: the connection strip says voice
// is reconnecting while the engine moves to the other server, then that the link is back.

test.afterEach(closePersonContexts);

const RECONNECTING = "Голос переподключается…";
const BACK = "Связь вернулась";

test("a call whose media server dies shows the reconnecting strip, then that the link is back", async ({
  browser,
}) => {
  test.setTimeout(120_000);
  const stack = await startVoiceStack();
  try {
    const alice = await signedIn(browser, seeded.alice, stack.serviceUrl);
    await voiceCard(alice, "Общий").dblclick();
    await expect(alice.locator("section.room")).toBeVisible();
    // The media server reported her in the room: the call is up.
    await expect(voiceCard(alice, "Общий").locator(".voice-person")).toHaveText(
      ["Алиса"],
      { timeout: 30_000 },
    );
    const stripTexts = await recordStripTexts(alice);

    stack.crashMedia(0);
    const strip = alice.locator(".main-area .strip", { hasText: RECONNECTING });
    await expect(strip).toBeVisible({ timeout: 30_000 });
    await alice.screenshot({
      path: test.info().outputPath("voice-reconnecting.png"),
    });
    await expect
      .poll(stripTexts, { timeout: 60_000 })
      .toEqual(expect.arrayContaining([BACK]));
    const texts = await stripTexts();
    expect(texts.indexOf(RECONNECTING)).toBeLessThan(texts.indexOf(BACK));
    await expect(strip).toHaveCount(0, { timeout: 10_000 });
  } finally {
    stack.stop();
  }
});
