import { expect, type Page } from "@playwright/test";
import { grownKinds, heldObjects } from "./heldObjects";
import { joinNative } from "./nativeParticipant";
import { resetServices, seeded } from "./serviceControl";
import { speechTest as test } from "./speech";
import { closePersonContexts, joinVoiceRoom, signedIn } from "./workspacePage";

// What a voice that came and went leaves behind in the page of someone who stayed: nothing.
// Otherwise a person who rejoins every so often costs the page more with every visit.

test.beforeEach(async ({ request }) => {
  await resetServices(request);
});
test.afterEach(closePersonContexts);
// The native SDK is not disposed here: the test files share one worker, and the media server
// test after this one still needs it (it disposes it at its end).

const KINDS = [
  "AudioWorkletNode",
  "HTMLAudioElement",
  // The media server carries a new voice on the section the last one left, and the call's
  // context makes one source a track: neither grows with visits.
  "RTCRtpReceiver",
  "MediaStreamTrack",
  "MediaStreamAudioSourceNode",
  // Each visitor comes under a new stream id on the reused receiver.
  "MediaStream",
] as const;

const held = (page: Page) => heldObjects(page, KINDS);

test("after a voice joined and left once, three more visits leave the page holding no more worklet nodes, audio elements, receivers, tracks, streams or stream sources, and leaving the call leaves no worklet node", async ({
  browser,
}) => {
  test.setTimeout(240_000);
  const alice = await signedIn(browser, seeded.alice);
  const { url, roomName } = await joinVoiceRoom(alice, "Общий");
  const tiles = alice.locator("section.room .tile");
  await expect(tiles).toHaveCount(1);

  const workletNodes = async () => (await held(alice)).AudioWorkletNode;
  // The own microphone's chain is in place before anyone comes.
  await expect.poll(workletNodes, { timeout: 60_000 }).toBeGreaterThan(0);
  const visit = async (n: number) => {
    const before = await workletNodes();
    const visitor = await joinNative(url, roomName, `visitor-${n}`);
    await visitor.publishTone();
    await expect(tiles).toHaveCount(2);
    // The voice plays: its element is in the page, its leveler in the graph.
    await expect(alice.locator("audio")).toHaveCount(1);
    await expect
      .poll(workletNodes, { timeout: 60_000 })
      .toBeGreaterThan(before);
    await visitor.leave();
    await expect(tiles).toHaveCount(1);
    await expect(alice.locator("audio")).toHaveCount(0);
    // The leveler goes with its voice, once the page learns that its processor ended.
    await expect.poll(workletNodes, { timeout: 60_000 }).toBe(before);
  };
  await visit(1);
  const afterOne = await held(alice);
  for (let n = 2; n <= 4; n += 1) await visit(n);
  await expect
    .poll(async () => grownKinds(afterOne, await held(alice)), {
      timeout: 60_000,
    })
    .toEqual([]);
  await alice.getByRole("button", { name: "Выйти из голоса" }).click();
  await expect(alice.locator("section.room")).toHaveCount(0);
  await expect.poll(workletNodes, { timeout: 60_000 }).toBe(0);
});
