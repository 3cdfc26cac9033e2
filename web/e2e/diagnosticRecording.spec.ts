import { expect, test } from "@playwright/test";
import { resetServices, seeded } from "./serviceControl";
import { openVoiceSettings } from "./voiceSettingsPage";
import { closePersonContexts, signedIn, voiceCard } from "./workspacePage";

// A diagnostic recording started just before the user leaves the channel, on the page users
// load: whether the leave caught it still starting or already running, nothing it opened
// outlives the room.

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);

/** Notes every capture the page opens and every audio context it makes, from now on. */
function watchAudio() {
  const seen = window as unknown as {
    captures: { raw: boolean; track: MediaStreamTrack }[];
    contexts: AudioContext[];
  };
  seen.captures = [];
  seen.contexts = [];
  const devices = navigator.mediaDevices;
  const open = devices.getUserMedia.bind(devices);
  devices.getUserMedia = async (constraints) => {
    const stream = await open(constraints);
    const audio = constraints?.audio;
    const raw = typeof audio === "object" && audio.echoCancellation === false;
    for (const track of stream.getAudioTracks())
      seen.captures.push({ raw, track });
    return stream;
  };
  const Native = window.AudioContext;
  window.AudioContext = class extends Native {
    constructor(options?: AudioContextOptions) {
      super(options);
      // A recording's context asks for its rate and nothing else; the page's lasting ones
      // (cues, levels, remote voices) and the microphone's processing ask otherwise.
      if (options?.sampleRate && !options.latencyHint) seen.contexts.push(this);
    }
  };
}

test("a diagnostic recording started just before a leave ends with the room and leaves nothing open", async ({
  browser,
}) => {
  test.setTimeout(120_000);
  const alice = await signedIn(browser, seeded.alice);
  await alice.addInitScript(watchAudio);
  await alice.reload();
  await voiceCard(alice, "Общий").dblclick();
  await expect(
    alice.getByRole("region", { name: "Голосовой канал «Общий»" }),
  ).toBeVisible({ timeout: 30_000 });
  const settings = await openVoiceSettings(alice);
  await settings
    .getByRole("button", { name: "Начать диагностическую запись" })
    .click();
  await alice.keyboard.press("Escape");
  await alice.getByRole("button", { name: "Выйти из голоса" }).click();
  await expect(
    alice.getByRole("region", { name: "Голосовой канал «Общий»" }),
  ).toHaveCount(0);

  await expect
    .poll(() =>
      alice.evaluate(() => {
        const seen = window as unknown as {
          captures: { raw: boolean; track: MediaStreamTrack }[];
          contexts: AudioContext[];
        };
        return {
          liveRawCaptures: seen.captures.filter(
            (c) => c.raw && c.track.readyState === "live",
          ).length,
          openRecordingContexts: seen.contexts.filter(
            (c) => c.state !== "closed",
          ).length,
        };
      }),
    )
    .toEqual({ liveRawCaptures: 0, openRecordingContexts: 0 });
  // No error about the recording: a start the leave overtook is simply given up.
  await expect(alice.getByText(/Не удалось начать запись/)).toHaveCount(0);
});
