import { expect, type Page } from "@playwright/test";
import { strFromU8, unzipSync } from "fflate";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { shootBothDesigns } from "./designShots";
import { openCaptures, watchCaptures } from "./pageAudio";
import { openVoiceSettings } from "./voiceSettingsPage";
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
  await expect(boris.locator(".room .tile", { hasText: "Алиса" })).toHaveCount(
    1,
  );
});

/**
 * The microphone as the page holds it once it settled: opened `openings` times, and the
 * openings before the last that still have a live capture.
 */
async function earlierCapturesLive(page: Page, openings: number) {
  await expect
    .poll(async () => (await openCaptures(page)).openings, { timeout: 30_000 })
    .toBeGreaterThanOrEqual(openings);
  const { openings: last, live } = await openCaptures(page);
  return live.filter((opening) => opening < last);
}

test("switching the microphone or a capture setting in a call, then leaving, leaves no earlier capture of the microphone open", async ({
  browser,
}) => {
  test.setTimeout(120_000);
  const alice = await signedIn(browser, seeded.alice);
  await alice.addInitScript(watchCaptures);
  await alice.reload();
  await joinVoice(alice, "Общий");
  await expect
    .poll(async () => (await openCaptures(alice)).live.length, {
      timeout: 30_000,
    })
    .toBeGreaterThan(0);

  const settings = await openVoiceSettings(alice);
  const steps: [string, () => Promise<void>][] = [
    [
      "another microphone chosen",
      async () => {
        await settings
          .getByRole("button", { name: "Микрофон", exact: true })
          .click();
        await alice.getByRole("option", { selected: false }).first().click();
      },
    ],
    [
      "echo cancellation switched",
      () => settings.getByText("Эхоподавление", { exact: true }).click(),
    ],
  ];
  for (const [index, [step, act]] of steps.entries()) {
    await act();
    await expect
      .poll(() => earlierCapturesLive(alice, index + 2), {
        message: step,
        timeout: 15_000,
      })
      .toEqual([]);
  }

  await alice.keyboard.press("Escape");
  await alice.getByRole("button", { name: "Выйти из голоса" }).click();
  await expect
    .poll(async () => (await openCaptures(alice)).live, { timeout: 15_000 })
    .toEqual([]);
});

/** `sox --i` on a file: what an independent reader makes of its header. */
function soxInfo(file: string) {
  const read = (flag: string) =>
    execFileSync("sox", ["--i", flag, file], { encoding: "utf8" }).trim();
  return {
    rate: Number(read("-r")),
    channels: Number(read("-c")),
    bits: Number(read("-b")),
    seconds: Number(read("-D")),
  };
}

test("a diagnostic recording from the voice page downloads a ZIP of WAV tracks sox reads, and its notes", async ({
  browser,
}) => {
  test.setTimeout(150_000);
  const alice = await signedIn(browser, seeded.alice);
  const boris = await signedIn(browser, seeded.boris);
  const vera = await signedIn(browser, seeded.vera);
  for (const page of [alice, boris, vera]) await joinVoice(page, "Общий");
  await expect.poll(() => playedTracks(alice), { timeout: 20_000 }).toBe(2);

  const settings = await openVoiceSettings(alice);
  await shootBothDesigns(alice, test.info(), "voice-settings");
  await settings
    .getByRole("button", { name: "Начать диагностическую запись" })
    .click();
  const stop = settings.getByRole("button", {
    name: /^Остановить и сохранить · 0:(0[4-9]|[1-5]\d)$/,
  });
  await expect(stop).toBeVisible({ timeout: 30_000 });
  // Quality and processing stay as they are while recording.
  await expect(
    settings.getByRole("button", { name: "Качество голоса", exact: true }),
  ).toBeDisabled();
  await expect(
    settings.getByRole("checkbox", { name: "Эхоподавление" }),
  ).toBeDisabled();
  await alice.screenshot({
    path: test.info().outputPath("diagnostics-recording.png"),
  });
  const download = alice.waitForEvent("download");
  await stop.click();
  const saved = await download;
  const name = saved.suggestedFilename();
  expect(name).toMatch(/^voice-diag-\d{8}-\d{6}-Alisa\.zip$/);
  await expect(
    settings.getByRole("status").filter({ hasText: "Сохранено:" }),
  ).toHaveText(`Сохранено: ${name}`);
  await expect(
    settings.getByRole("checkbox", { name: "Эхоподавление" }),
  ).toBeEnabled();

  const folder = mkdtempSync(join(tmpdir(), "pelk-diag-"));
  try {
    const files = unzipSync(readFileSync(await saved.path()));
    const json = JSON.parse(strFromU8(files["diagnostics.json"]));
    expect(json).toMatchObject({
      format: "ramb-lora-diagnostics/1",
      sampleRate: 48000,
      app: { platform: "web" },
      local: { name: "Алиса" },
      settings: { inputMode: expect.any(String), deafened: false },
    });
    expect(json.durationSec).toBeGreaterThan(3);
    expect(json.stats.length).toBeGreaterThanOrEqual(3);
    expect(json.secondCapture.rawOpenedAtSec).toBeGreaterThan(1.4);
    const tracks = json.tracks as {
      file: string;
      role: string;
      durationSec: number;
      participant?: { name: string };
    }[];
    expect(tracks.map((t) => t.role).sort()).toEqual(
      [
        "incoming",
        "incoming",
        "mic-processed",
        "mic-raw",
        ...(tracks.some((t) => t.role === "mic-input") ? ["mic-input"] : []),
      ].sort(),
    );
    expect(
      tracks
        .filter((t) => t.role === "incoming")
        .map((t) => t.file)
        .sort(),
    ).toEqual(["in-Boris.wav", "in-Vera.wav"]);
    for (const track of tracks) {
      const path = join(folder, track.file);
      writeFileSync(path, files[track.file]);
      const info = soxInfo(path);
      expect(info, track.file).toMatchObject({
        rate: 48000,
        channels: 1,
        bits: 16,
      });
      expect(info.seconds, track.file).toBeCloseTo(track.durationSec, 2);
      expect(info.seconds, track.file).toBeGreaterThan(2);
    }
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});
