import { expect, test } from "@playwright/test";
import { seeded } from "./serviceControl";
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
    // The back line shows only briefly; the page writes down every strip text it shows.
    await alice.evaluate(() => {
      const seen: string[] = [];
      (window as unknown as { stripTexts: string[] }).stripTexts = seen;
      const note = () => {
        for (const node of document.querySelectorAll(
          ".main-area > .top-strips .strip-text",
        )) {
          const text = node.textContent ?? "";
          if (seen.at(-1) !== text) seen.push(text);
        }
      };
      new MutationObserver(note).observe(document.body, {
        subtree: true,
        childList: true,
        characterData: true,
      });
    });
    const stripTexts = () =>
      alice.evaluate(
        () => (window as unknown as { stripTexts: string[] }).stripTexts,
      );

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
