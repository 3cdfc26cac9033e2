import { expect, type Page } from "@playwright/test";
import { heldObjects } from "./heldObjects";
import { seeded } from "./serviceControl";
import { speechTest as test } from "./speech";
import { startVoiceStack } from "./voiceStack.mjs";
import { closePersonContexts, signedIn, voiceCard } from "./workspacePage";

// A microphone can take a while to open (a slow device, a permission prompt); a user who
// leaves meanwhile must not leave an audio context running behind the call.

test.afterEach(closePersonContexts);

/** The page's microphone opens only when the test lets it; it says when it was asked. */
async function holdMicrophone(page: Page) {
  await page.evaluate(() => {
    const devices = navigator.mediaDevices;
    const open = devices.getUserMedia.bind(devices);
    const state = { asked: false, let: () => {} };
    const allowed = new Promise<void>((resolve) => (state.let = resolve));
    Object.assign(window, { heldMicrophone: state });
    devices.getUserMedia = async (constraints) => {
      state.asked = true;
      await allowed;
      return open(constraints);
    };
  });
  type Held = { heldMicrophone: { asked: boolean; let: () => void } };
  return {
    asked: () =>
      page.evaluate(() => (window as unknown as Held).heldMicrophone.asked),
    open: () =>
      page.evaluate(() => (window as unknown as Held).heldMicrophone.let()),
  };
}

test("a call left while its microphone is still opening leaves no audio context behind", async ({
  browser,
}) => {
  test.setTimeout(240_000);
  const stack = await startVoiceStack({ mediaServers: 1 });
  try {
    const alice = await signedIn(browser, seeded.alice, stack.serviceUrl);
    const microphone = await holdMicrophone(alice);
    const card = voiceCard(alice, "Общий");
    await card.dblclick();
    await expect(card.locator(".voice-person")).toHaveText(["Алиса"], {
      timeout: 60_000,
    });
    await expect.poll(microphone.asked, { timeout: 60_000 }).toBe(true);
    await alice.getByRole("button", { name: "Выйти из голоса" }).click();
    await expect(alice.locator("section.room")).toHaveCount(0);
    await expect(card.locator(".voice-person")).toHaveCount(0, {
      timeout: 30_000,
    });
    // The microphone opens after the call ended: its chain comes and goes with nothing kept.
    await microphone.open();
    await expect
      .poll(
        async () =>
          await heldObjects(alice, ["AudioContext", "AudioWorkletNode"]),
        { timeout: 60_000 },
      )
      .toEqual({ AudioContext: 0, AudioWorkletNode: 0 });
  } finally {
    stack.stop();
  }
});
