import { expect, type Browser, type Page } from "@playwright/test";
import { shootBothDesigns } from "./designShots";
import { receivedLevels } from "./receivedAudio.mjs";
import { resetServices, seeded } from "./serviceControl";
import { speechTest as test } from "./speech";
import {
  closePersonContexts,
  signedIn,
  voiceCard,
  joinVoice,
} from "./workspacePage";

// The rooms beside the main one on the shipped page, on the development media server: a
// command channel listened to over one's own channel, and a whisper target whose grant
// opens a room under the whisperer's own identity.

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

async function menu(page: Page, channel: string, item: string) {
  await voiceCard(page, channel).click({ button: "right" });
  await page.getByRole("menuitem", { name: item }).click();
}

/** Signed in with a side key bound, as the settings would store it. */
async function signedInWithKey(
  browser: Browser,
  who: { email: string; password: string },
  action: "command" | "whisper",
  key: string,
) {
  const page = await signedIn(browser, who);
  await page.evaluate(
    ([action, key]) => localStorage.setItem(`pelk:hotkey:${action}`, key),
    [action, key],
  );
  await page.reload();
  // A reload fetches and starts everything again, which takes a while on a busy machine.
  await expect(page.locator(".workspace")).toBeVisible({ timeout: 30_000 });
  return page;
}

test("the command channel is listened to beside one's own channel and left again", async ({
  browser,
}) => {
  test.setTimeout(120_000);
  const alice = await signedIn(browser, seeded.alice);
  const boris = await signedIn(browser, seeded.boris);
  await joinVoice(alice, "Общий");
  await voiceCard(alice, "Штаб").dblclick();
  // The media server reports her in the command room once she is connected there (slow on
  // a busy machine); her own channel keeps her.
  await expect(voiceCard(boris, "Штаб").locator(".voice-person")).toHaveText(
    ["Алиса"],
    { timeout: 30_000 },
  );
  await expect(voiceCard(boris, "Общий").locator(".voice-person")).toHaveText([
    "Алиса",
  ]);
  await expect(voiceCard(alice, "Штаб")).toContainText("слушаю");
  await shootBothDesigns(alice, test.info(), "command-listened");

  await menu(alice, "Штаб", "Перестать слушать");
  await expect(voiceCard(boris, "Штаб").locator(".voice-person")).toHaveCount(
    0,
    { timeout: 20_000 },
  );
  await expect(voiceCard(alice, "Штаб")).toContainText("командирский");
});

test("a listener of the command channel sees the speaking mark of a person talking in it on the map, and not while that person is silent", async ({
  browser,
}) => {
  test.setTimeout(150_000);
  const alice = await signedInWithKey(browser, seeded.alice, "command", "F8");
  const boris = await signedIn(browser, seeded.boris);
  await joinVoice(alice, "Общий");
  await voiceCard(alice, "Штаб").dblclick();
  await voiceCard(boris, "Штаб").dblclick();
  await expect(voiceCard(boris, "Штаб")).toContainText("слушаю");
  const speaker = voiceCard(boris, "Штаб").locator(".voice-person", {
    hasText: "Алиса",
  });
  const speaking = voiceCard(boris, "Штаб").locator(
    ".voice-person.is-speaking",
  );
  // Both are in the command room, as the media server reports it.
  await expect(speaker).toBeVisible({ timeout: 30_000 });
  await expect(
    voiceCard(boris, "Штаб").locator(".voice-person", { hasText: "Борис" }),
  ).toBeVisible({ timeout: 30_000 });

  // Her phrase plays all along, but her command track stays muted until she holds the key:
  // the media server hears silence and Boris's map shows nobody speaking.
  await expect(speaking).toHaveCount(0);
  await alice.keyboard.down("F8");
  await expect(speaking).toHaveText(["Алиса"], { timeout: 30_000 });
  // The mark follows her voice, not the key: the phrase pauses between its repeats.
  await expect(speaking).toHaveCount(0, { timeout: 20_000 });
  await expect(speaking).toHaveText(["Алиса"], { timeout: 20_000 });
  await shootBothDesigns(boris, test.info(), "command-speaking");
  await alice.keyboard.up("F8");
  await expect(speaking).toHaveCount(0, { timeout: 20_000 });
});

test("a moderator whispers into another channel: the grant names its room, its people hear him while the key is held", async ({
  browser,
}) => {
  test.setTimeout(150_000);
  const boris = await signedInWithKey(browser, seeded.boris, "whisper", "F9");
  const vera = await signedIn(browser, seeded.vera);
  await joinVoice(vera, "Общий");
  await joinVoice(boris, "На двоих");

  // Vera is no priority speaker: her menu has no whisper row.
  await voiceCard(vera, "На двоих").click({ button: "right" });
  await expect(
    vera.getByRole("menuitem", { name: /Шептать сюда/ }),
  ).toHaveCount(0);
  await vera.keyboard.press("Escape");

  const granted = boris.waitForResponse(
    (r) => r.url().endsWith("/whisper") && r.request().method() === "POST",
  );
  await menu(boris, "Общий", "Шептать сюда");
  const answer = await granted;
  expect(answer.status()).toBe(200);
  const grant = await answer.json();
  const general = JSON.parse(answer.request().postData() ?? "{}").channel_id;
  expect(grant.rooms).toEqual([
    { room: general, token: expect.any(String), url: grant.url },
  ]);
  await voiceCard(boris, "Общий").click({ button: "right" });
  await expect(
    boris.getByRole("menuitem", { name: /Не шептать сюда/ }),
  ).toBeVisible();
  await boris.keyboard.press("Escape");

  // The whisper room is Vera's room; the whisperer is not one of its people.
  await expect(voiceCard(vera, "Общий").locator(".voice-person")).toHaveText([
    "Вера",
  ]);
  await expect(vera.locator(".room .tile")).toHaveText([/Вера/]);
  await shootBothDesigns(boris, test.info(), "whisper-target");

  // Pre-published muted: nothing reaches Vera until Boris holds the key.
  const heardByVera = async () => (await receivedLevels(vera, 3000)).loudest;
  await expect.poll(heardByVera, { timeout: 20_000 }).toBeLessThan(-70);
  await boris.keyboard.down("F9");
  // His own channel does not hear the whisper: the main microphone is off while held.
  await expect(
    boris.getByRole("button", { name: "Включить микрофон" }),
  ).toBeVisible();
  await expect.poll(heardByVera, { timeout: 30_000 }).toBeGreaterThan(-45);
  // Each side strip says who whispers: to whom on his, from whom on hers.
  const strip = (page: Page) =>
    page.getByRole("region", { name: "Командирский канал и шёпот" });
  await expect(strip(boris)).toContainText("Шепчете: Общий");
  await expect(strip(vera).getByRole("status")).toHaveText("Борис шепчет вам");
  await boris.keyboard.up("F9");
  await expect(
    boris.getByRole("button", { name: "Выключить микрофон" }),
  ).toBeVisible();
  await expect.poll(heardByVera, { timeout: 20_000 }).toBeLessThan(-70);
});
