import { expect, test, type Page } from "@playwright/test";
import { serviceUrls } from "./env";
import { watchAudio } from "./pageAudio";
import { resetServices, seeded, setModes } from "./serviceControl";
import {
  closePersonContexts,
  joinVoice,
  signedIn,
  voiceCard,
  workspacePage,
} from "./workspacePage";

// The signed-in root of the page users load joins and leaves voice, refuses a full channel
// and offers a channel that a link points to; the rooms are the development media server's.

const [A] = serviceUrls;

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

const room = (page: Page, name: string) =>
  page.getByRole("region", { name: `Голосовой канал «${name}»` });
/** The web link to a channel, as its menu copies it. */
async function copiedChannelLink(page: Page, name: string): Promise<URL> {
  await voiceCard(page, name).click({ button: "right" });
  await page
    .getByRole("menuitem", { name: "Скопировать ссылку на канал" })
    .click();
  const link = new URL(
    await page.evaluate(() => navigator.clipboard.readText()),
  );
  expect(link.searchParams.get("channel")).toBeTruthy();
  return link;
}

const lastVoice = (page: Page) =>
  page.evaluate(() => localStorage.getItem("pelk:last-voice"));

test("joining a voice channel remembers it; leaving forgets it", async ({
  browser,
}) => {
  const alice = await signedIn(browser, seeded.alice);
  const errors: string[] = [];
  alice.on("pageerror", (e) => errors.push(e.message));

  await voiceCard(alice, "Общий").dblclick();
  await expect(room(alice, "Общий").locator(".tile")).toHaveText([/Алиса/]);
  // Remembered once the media connection is up, not when the join starts.
  await expect.poll(() => lastVoice(alice)).toContain("Общий");

  await alice.getByRole("button", { name: "Выйти из голоса" }).click();
  await expect(room(alice, "Общий")).toHaveCount(0);
  // The service learns she left from the media server's report.
  await expect(voiceCard(alice, "Общий").locator(".voice-person")).toHaveCount(
    0,
    { timeout: 15_000 },
  );
  expect(await lastVoice(alice)).toBeNull();
  expect(errors).toEqual([]);
});

/**
 * The states of the page's audio contexts that are not closed, and the names of the worklet
 * nodes made on each open one.
 */
const openAudio = (page: Page) =>
  page.evaluate(() => {
    const seen = window as unknown as {
      audioContexts: AudioContext[];
      worklets: (AudioWorkletNode & { processorName: string })[];
    };
    return seen.audioContexts
      .filter((context) => context.state !== "closed")
      .map((context) => ({
        state: context.state,
        worklets: [
          ...new Set(
            seen.worklets
              .filter((node) => node.context === context)
              .map((node) => node.processorName),
          ),
        ].sort(),
      }));
  });

test("one audio context carries a call with RNNoise, the gate and a levelled remote voice, and leaving closes it", async ({
  browser,
}) => {
  test.setTimeout(120_000);
  const alice = await signedIn(browser, seeded.alice);
  await alice.addInitScript(watchAudio);
  await alice.evaluate(() =>
    localStorage.setItem(
      "ramb-lora:audio",
      JSON.stringify({ enhancedNoiseSuppression: true }),
    ),
  );
  await alice.reload();
  const boris = await signedIn(browser, seeded.boris);
  await joinVoice(boris, "Общий");
  await joinVoice(alice, "Общий");
  await expect(room(alice, "Общий").locator(".tile")).toHaveText([
    /Алиса/,
    /Борис/,
  ]);
  // Her microphone chain, Boris's voice with its leveler, the meters and the join cue.
  const inCall = [
    {
      state: "running",
      worklets: ["pelk-leveler", "pelk-rnnoise", "voice-gate"],
    },
  ];
  await expect
    .poll(() => openAudio(alice), { timeout: 30_000 })
    .toEqual(inCall);

  await alice.getByRole("button", { name: "Выйти из голоса" }).click();
  await expect(room(alice, "Общий")).toHaveCount(0);
  await expect.poll(() => openAudio(alice), { timeout: 30_000 }).toEqual([]);
  // The next call makes its context again.
  await joinVoice(alice, "Общий");
  await expect(room(alice, "Общий").locator(".tile")).toHaveCount(2);
  await expect
    .poll(() => openAudio(alice), { timeout: 30_000 })
    .toEqual(inCall);
});

test("a full channel is refused with the channel-full toast and no room", async ({
  browser,
  request,
}) => {
  const alice = await signedIn(browser, seeded.alice);
  await setModes(request, A, { voiceFull: true });
  await voiceCard(alice, "На двоих").dblclick();
  await expect(alice.locator(".toast")).toContainText(/^«На двоих» заполнен\./);
  await expect(alice.locator("section.room")).toHaveCount(0);
  expect(await lastVoice(alice)).toBeNull();
});

test("a channel link opened in the web version is offered in the rejoin banner and joined on request", async ({
  browser,
}) => {
  const alice = await signedIn(browser, seeded.alice);
  await voiceCard(alice, "Общий").dblclick();
  await expect(room(alice, "Общий")).toBeVisible();

  // Alice copies the channel's link from its menu and Boris opens it.
  const link = await copiedChannelLink(alice, "Общий");

  const boris = await signedIn(browser, seeded.boris);
  await boris.goto(`${workspacePage}${link.search}`);
  const banner = boris.locator(".banner-rejoin");
  // The offer needs the page started and the channel asked for: longer on a busy machine.
  await expect(banner).toHaveText(/Вас позвали в голосовой канал «Общий»/, {
    timeout: 30_000,
  });
  await expect(boris.locator("section.room")).toHaveCount(0);
  await boris.screenshot({ path: "test-results/rejoin-banner.png" });

  await banner.getByRole("button", { name: "Войти" }).click();
  await expect(room(boris, "Общий").locator(".tile")).toHaveText([
    /Борис/,
    /Алиса/,
  ]);
  await expect(banner).toHaveCount(0);
  // The media server told the service, and Alice's map shows him.
  await expect(voiceCard(alice, "Общий").locator(".voice-person")).toHaveText([
    "Алиса",
    "Борис",
  ]);
});

test("«Скрыть» drops the offer without joining", async ({ browser }) => {
  const alice = await signedIn(browser, seeded.alice);
  const link = await copiedChannelLink(alice, "Общий");
  await alice.goto(`${workspacePage}${link.search}`);
  const banner = alice.locator(".banner-rejoin");
  await expect(banner).toBeVisible({ timeout: 30_000 });
  await banner.getByRole("button", { name: "Скрыть" }).click();
  await expect(banner).toHaveCount(0);
  await expect(alice.locator("section.room")).toHaveCount(0);
  await expect(voiceCard(alice, "Общий").locator(".voice-person")).toHaveCount(
    0,
  );
});
