import { expect, type Page } from "@playwright/test";
import { receivedLevels } from "./receivedAudio.mjs";
import { channelId, seeded } from "./serviceControl";
import { connectAs } from "./socketClient";
import { speechTest as test } from "./speech";
import { startVoiceStack } from "./voiceStack.mjs";
import { closePersonContexts, signedIn, voiceCard } from "./workspacePage";

// Failover between two real media servers: the one a room runs on dies mid-call, and both
// people end up on the other one, hearing each other again.

test.afterEach(closePersonContexts);

const card = voiceCard;

const speechHeard = (page: Page) =>
  expect
    .poll(async () => (await receivedLevels(page, 4000)).loudest, {
      timeout: 60_000,
    })
    .toBeGreaterThan(-45);

test("when the room's media server dies, both move to the other one and hear each other again", async ({
  browser,
  request,
}) => {
  test.setTimeout(180_000);
  const stack = await startVoiceStack();
  try {
    const alice = await signedIn(browser, seeded.alice, stack.serviceUrl);
    const boris = await signedIn(browser, seeded.boris, stack.serviceUrl);
    for (const page of [alice, boris]) {
      await card(page, "Общий").dblclick();
      await expect(page.locator("section.room")).toBeVisible();
    }
    await expect(card(alice, "Общий").locator(".voice-person")).toHaveCount(2);
    await speechHeard(boris);

    stack.crashMedia(0);
    await speechHeard(boris);
    await speechHeard(alice);
    await expect(card(alice, "Общий").locator(".voice-person")).toHaveText([
      "Алиса",
      "Борис",
    ]);

    // The service moved the channel: a newcomer is sent to the second server as well.
    const vera = await connectAs(request, stack.serviceUrl, seeded.vera);
    const general = await channelId(
      request,
      stack.serviceUrl,
      vera.headers,
      "Общий",
    );
    const grant = await request.post(
      `${stack.serviceUrl}/api/channels/${general}/voice`,
      { headers: vera.headers },
    );
    expect((await grant.json()).url).toBe(stack.mediaUrls[1]);
    vera.close();
  } finally {
    stack.stop();
  }
});

test("a join whose media server does not answer ends with the reason in Russian", async ({
  browser,
}) => {
  test.setTimeout(90_000);
  const stack = await startVoiceStack({ mediaServers: 1 });
  try {
    stack.crashMedia(0);
    const alice = await signedIn(browser, seeded.alice, stack.serviceUrl);
    await card(alice, "Общий").dblclick();
    await expect(alice.getByRole("alert")).toContainText(
      "Не удалось связаться с сервером",
      { timeout: 30_000 },
    );
    await expect(card(alice, "Общий")).not.toHaveClass(/is-here/);
    await alice.screenshot({
      path: test.info().outputPath("media-server-down.png"),
    });
  } finally {
    stack.stop();
  }
});
