import { expect } from "@playwright/test";
import { contextOutputLevel, tapContextOutput } from "./pageAudio";
import { receivedLevels } from "./receivedAudio.mjs";
import { openSettings } from "./settingsPage";
import { resetServices, seeded } from "./serviceControl";
import { speechTest as test } from "./speech";
import {
  closePersonContexts,
  signedIn,
  voiceCard,
  joinVoice,
} from "./workspacePage";

// Voice end to end on this machine: the page users load joins through the client's media
// library, the development media server forwards the audio, and the service learns who is
// in which room from the server's webhooks.

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

const card = voiceCard;

test("two people in «Общий» hear each other; mute and deafen are silence; leaving shows at once", async ({
  browser,
}) => {
  test.setTimeout(120_000);
  const alice = await signedIn(browser, seeded.alice);
  const boris = await signedIn(browser, seeded.boris);
  await joinVoice(alice, "Общий");
  await joinVoice(boris, "Общий");
  // Each page lists its own user first.
  await expect(card(alice, "Общий").locator(".voice-person")).toHaveText([
    "Алиса",
    "Борис",
  ]);
  await expect(card(boris, "Общий").locator(".voice-person")).toHaveText([
    "Борис",
    "Алиса",
  ]);

  // The room itself, as the media server lists it, holds both.
  await expect(boris.locator(".room .tile")).toHaveText([/Борис/, /Алиса/]);

  // Boris hears Alice's phrase (the fake microphone speaks in every page), and his page
  // shows her speaking.
  await expect
    .poll(async () => (await receivedLevels(boris, 4000)).loudest, {
      timeout: 30_000,
    })
    .toBeGreaterThan(-45);
  await expect(
    boris.locator(".room .tile.is-speaking", { hasText: "Алиса" }),
  ).toBeVisible({ timeout: 15_000 });
  await boris.screenshot({ path: test.info().outputPath("voice-room.png") });

  // Deafening switches Boris's microphone off too: Alice hears silence from him.
  await expect
    .poll(async () => (await receivedLevels(alice, 4000)).loudest, {
      timeout: 30_000,
    })
    .toBeGreaterThan(-45);
  await boris.getByRole("button", { name: "Выключить звук" }).click();
  await expect(
    boris.getByRole("button", { name: "Включить звук" }),
  ).toBeVisible();
  await expect
    .poll(async () => (await receivedLevels(alice, 4000)).loudest, {
      timeout: 20_000,
    })
    .toBeLessThan(-70);

  await alice.getByRole("button", { name: "Выключить микрофон" }).click();
  await expect(
    alice.getByRole("button", { name: "Включить микрофон" }),
  ).toBeVisible();
  await expect
    .poll(async () => (await receivedLevels(boris, 4000)).loudest, {
      timeout: 20_000,
    })
    .toBeLessThan(-70);

  await alice.getByRole("button", { name: "Выйти из голоса" }).click();
  await expect(card(boris, "Общий").locator(".voice-person")).toHaveText(
    ["Борис"],
    { timeout: 5_000 },
  );
});

test("a remote voice plays through the call's audio context at the volume set for it, with the leveler off and on", async ({
  browser,
}) => {
  test.setTimeout(180_000);
  const alice = await signedIn(browser, seeded.alice);
  await alice.addInitScript(tapContextOutput);
  await alice.reload();
  const boris = await signedIn(browser, seeded.boris);
  await joinVoice(boris, "Общий");
  await joinVoice(alice, "Общий");
  await expect(alice.locator(".room .tile")).toHaveText([/Алиса/, /Борис/]);
  // Her own microphone goes to the room, not to her speakers: what she hears is Boris.
  await alice.getByRole("button", { name: "Выключить микрофон" }).click();

  const heard = () =>
    expect
      .poll(() => contextOutputLevel(alice, 4000), { timeout: 30_000 })
      .toBeGreaterThan(-45);
  const silent = () =>
    expect
      .poll(() => contextOutputLevel(alice, 4000), { timeout: 30_000 })
      .toBeLessThan(-70);
  const toggleBorisForHer = async () => {
    await alice
      .locator(".room .tile", { hasText: "Борис" })
      .getByRole("button", { name: "Действия: Борис" })
      .click();
    await alice
      .getByRole("menuitemcheckbox", { name: "Заглушить Борис для себя" })
      .click();
    await alice.keyboard.press("Escape");
  };

  await heard();
  await toggleBorisForHer();
  await silent();
  await toggleBorisForHer();
  await heard();

  const settings = await openSettings(alice, "Голос");
  // The drawn box covers the native one, as a user sees it: click its text.
  await settings.getByText("Выравнивать громкость собеседников").click();
  await expect(
    settings.getByRole("checkbox", { name: /Выравнивать громкость/ }),
  ).toBeChecked();
  await settings.getByRole("button", { name: "Закрыть" }).click();
  await heard();
  await toggleBorisForHer();
  await silent();
  await toggleBorisForHer();
  await heard();
});

test("a full room frees its place when someone leaves", async ({ browser }) => {
  test.setTimeout(120_000);
  const alice = await signedIn(browser, seeded.alice);
  const boris = await signedIn(browser, seeded.boris);
  const vera = await signedIn(browser, seeded.vera);
  await joinVoice(alice, "На двоих");
  await joinVoice(boris, "На двоих");
  await expect(card(vera, "На двоих").locator(".voice-count")).toHaveText(
    "2/2",
  );

  await card(vera, "На двоих").dblclick();
  await expect(vera.getByText("«На двоих» заполнен.")).toBeVisible();

  await boris.getByRole("button", { name: "Выйти из голоса" }).click();
  await expect(card(vera, "На двоих").locator(".voice-count")).toHaveText(
    "1/2",
  );
  await joinVoice(vera, "На двоих");
  await expect(card(alice, "На двоих").locator(".voice-person")).toHaveText([
    "Алиса",
    "Вера",
  ]);
});

test("with voice activation and no gate, nothing of Alice's microphone is sent: she reads why, and a press once the gate loads sends her voice and takes the text back", async ({
  browser,
}) => {
  test.setTimeout(120_000);
  const boris = await signedIn(browser, seeded.boris);
  const alice = await signedIn(browser, seeded.alice);
  // Worklet modules load past the test's network routes: the page's loader is made to fail
  // them instead, as a file the server no longer has does.
  await alice.addInitScript(() => {
    const load = AudioWorklet.prototype.addModule;
    AudioWorklet.prototype.addModule = function (url, options) {
      return /voiceGateWorklet/.test(String(url)) &&
        localStorage.getItem("test:gate-missing")
        ? Promise.reject(new DOMException("Unable to load", "AbortError"))
        : load.call(this, url, options);
    };
  });
  await alice.evaluate(() => {
    localStorage.setItem("ramb-lora:input-mode", "vad");
    localStorage.setItem("test:gate-missing", "1");
  });
  await alice.reload();
  await joinVoice(boris, "Общий");
  await joinVoice(alice, "Общий");
  await expect(card(boris, "Общий").locator(".voice-person")).toHaveText([
    "Борис",
    "Алиса",
  ]);
  await expect(alice.getByRole("alert")).toContainText(
    "Обработка микрофона не включилась: не удалось загрузить шлюз микрофона",
  );
  const switchOn = alice.getByRole("button", { name: "Включить микрофон" });
  await expect(switchOn).toBeVisible();
  await alice.screenshot({
    path: test.info().outputPath("mic-held-without-gate.png"),
  });
  // The fake microphone speaks all the while; Boris receives no sound of it.
  expect((await receivedLevels(boris, 4000)).loudest).toBeLessThan(-70);

  await alice.evaluate(() => localStorage.removeItem("test:gate-missing"));
  await switchOn.click();
  await expect(
    alice.getByRole("button", { name: "Выключить микрофон" }),
  ).toBeVisible();
  await expect(alice.getByRole("alert")).toHaveCount(0);
  await expect
    .poll(async () => (await receivedLevels(boris, 4000)).loudest, {
      timeout: 30_000,
    })
    .toBeGreaterThan(-45);
});
