import { expect, test } from "@playwright/test";
import { receivedLevels } from "./receivedAudio.mjs";
import { resetServices, seeded } from "./serviceControl";
import {
  closePersonContexts,
  joinVoice,
  signedIn,
  voiceCard,
} from "./workspacePage";

// A moderator's hand on the page users load: the service tells the media server at once, so a
// mute for everyone silences the person in the room she is already in, and a disconnect takes
// her own client out of the room, not only off the others' map.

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
  // The room ends when the media server, told by the service, removes her; on a busy
  // machine that round takes a while.
  await expect(room).toHaveCount(0, { timeout: 30_000 });
  await expect(
    vera.getByRole("button", { name: "Выйти из голоса" }),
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

test("a moderator's mute for everyone silences Вера in the room she is in; giving the voice back lets her be heard again", async ({
  browser,
}) => {
  test.setTimeout(120_000);
  const alice = await signedIn(browser, seeded.alice);
  const vera = await signedIn(browser, seeded.vera);
  await joinVoice(alice, "Общий");
  await joinVoice(vera, "Общий");
  // Alice's own microphone off: what her page receives is Вера's voice alone.
  await alice.getByRole("button", { name: "Выключить микрофон" }).click();
  const heardByAlice = () =>
    expect.poll(async () => (await receivedLevels(alice, 3000)).loudest, {
      timeout: 30_000,
    });
  await heardByAlice().toBeGreaterThan(-45);

  const veraRow = voiceCard(alice, "Общий").locator(".voice-person", {
    hasText: "Вера",
  });
  await veraRow.click({ button: "right" });
  await alice.getByRole("menuitem", { name: "Заглушить для всех" }).click();
  await heardByAlice().toBeLessThan(-70);

  await veraRow.click({ button: "right" });
  await alice.getByRole("menuitem", { name: "Вернуть голос" }).click();
  await heardByAlice().toBeGreaterThan(-45);
});
