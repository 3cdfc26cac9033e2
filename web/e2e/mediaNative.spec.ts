import { expect } from "@playwright/test";
import { ConnectionQuality, dispose } from "@livekit/rtc-node";
import { RoomServiceClient } from "livekit-server-sdk";
import { DEV_MEDIA_KEY, DEV_MEDIA_SECRET } from "../../dev/media/devKeys.mjs";
import { joinNative } from "./nativeParticipant";
import { receivedLevels } from "./receivedAudio.mjs";
import { resetServices, seeded } from "./serviceControl";
import { speechTest as test } from "./speech";
import { closePersonContexts, joinVoiceRoom, signedIn } from "./workspacePage";

// The development media server with a second, independent client beside the page users load:
// the media library's native SDK, which sends its token in a header, offers its own set of
// codecs and sections, and answers without numbering its answers. If the server spoke only
// our client's habits, this is where it would show.

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);
test.afterAll(async () => {
  await dispose();
});

test("a native SDK participant joins the page's room, publishes a tone and hears the page; the page hears it; the server reports speakers and quality to it", async ({
  browser,
}) => {
  test.setTimeout(120_000);
  const alice = await signedIn(browser, seeded.alice);
  const { url, roomName } = await joinVoiceRoom(alice, "Общий");

  const native = await joinNative(url, roomName, "native-tone");
  try {
    await native.publishTone();

    // The media server itself lists both of them in the room.
    const service = new RoomServiceClient(
      url.replace(/^ws/, "http"),
      DEV_MEDIA_KEY,
      DEV_MEDIA_SECRET,
      { failover: false },
    );
    const listed = async () =>
      (await service.listParticipants(roomName)).map((p) => p.identity);
    await expect.poll(listed).toContain("native-tone");
    const [aliceIdentity] = (await listed()).filter((i) => i !== "native-tone");
    expect(await listed()).toHaveLength(2);

    // The page hears the tone; the native participant hears the page's spoken phrase.
    await expect
      .poll(async () => (await receivedLevels(alice, 3000)).loudest, {
        timeout: 30_000,
      })
      .toBeGreaterThan(-45);
    await expect
      .poll(() => native.loudestHeard(), { timeout: 30_000 })
      .toBeGreaterThan(2000);

    // Who speaks and how well everyone gets through come from the server alone.
    await expect
      .poll(
        () => [aliceIdentity, "native-tone"].map((i) => native.speakers.has(i)),
        { timeout: 30_000 },
      )
      .toEqual([true, true]);
    // Every participant is rated; how well depends on how loaded this machine is, so any
    // rating the server gives counts, short of lost, which it never gives.
    const rated = [
      ConnectionQuality.QUALITY_EXCELLENT,
      ConnectionQuality.QUALITY_GOOD,
      ConnectionQuality.QUALITY_POOR,
    ];
    for (const identity of [aliceIdentity, "native-tone"])
      await expect
        .poll(() => rated.includes(native.qualities.get(identity)!), {
          message: identity,
        })
        .toBe(true);
  } finally {
    await native.leave();
  }
});
