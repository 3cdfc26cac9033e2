import { expect, type Page } from "@playwright/test";
import { grownKinds, heldObjects } from "./heldObjects";
import { receivedLevels } from "./receivedAudio.mjs";
import { seeded } from "./serviceControl";
import { speechTest as test } from "./speech";
import { recordStripTexts } from "./stripTexts";
import { startVoiceStack } from "./voiceStack.mjs";
import { closePersonContexts, signedIn, voiceCard } from "./workspacePage";

// What a lost connection leaves behind in the page once the call is back: nothing. A call
// on a busy server reconnects every few minutes; each old connection kept (its peer
// connections, tracks, audio graph) holds native buffers the page never gets back.

test.afterEach(closePersonContexts);

const KINDS = [
  "RTCPeerConnection",
  "MediaStreamTrack",
  "AudioContext",
  "AudioWorkletNode",
  "AudioNode",
  "MediaStreamAudioSourceNode",
  "HTMLAudioElement",
] as const;
type Kind = (typeof KINDS)[number];

/**
 * What the page holds, with the stream sources apart from the other audio nodes: the browser
 * keeps every source a context made until that context is closed, so a call that comes back
 * on the same context keeps those of its ended tracks (idle, their tracks stopped). Such a
 * source also keeps its ended track's object, which the object query finds or not as the
 * track's script object was collected or not; there the tracks counted are the live ones,
 * which are what a capture or a voice left running would be.
 */
async function held(page: Page, sourcesKept: boolean) {
  const counts: Record<Kind, number> = await heldObjects(
    page,
    KINDS,
    sourcesKept ? { MediaStreamTrack: "(t) => t.readyState === 'live'" } : {},
  );
  counts.AudioNode -= counts.MediaStreamAudioSourceNode;
  if (sourcesKept) counts.MediaStreamAudioSourceNode = 0;
  return counts;
}

const RECONNECTING = "Голос переподключается…";

type Stack = Awaited<ReturnType<typeof startVoiceStack>>;

const speechHeard = (page: Page) =>
  expect
    .poll(async () => (await receivedLevels(page, 2000)).loudest, {
      timeout: 60_000,
    })
    .toBeGreaterThan(-45);

/** Alice and Boris talk in «Общий»; the call is up once each hears the other. */
async function inCall(browser: Parameters<typeof signedIn>[0], stack: Stack) {
  const alice = await signedIn(browser, seeded.alice, stack.serviceUrl);
  const boris = await signedIn(browser, seeded.boris, stack.serviceUrl);
  for (const page of [alice, boris]) {
    await voiceCard(page, "Общий").dblclick();
    await expect(page.locator("section.room")).toBeVisible();
  }
  await speechHeard(alice);
  await speechHeard(boris);
  return [alice, boris];
}

/**
 * The call goes through a lost server: each page shows reconnecting (however briefly), the
 * strip goes, and the voices play again.
 */
async function callComesBack(pages: Page[], lose: () => Promise<void>) {
  const seen = await Promise.all(pages.map(recordStripTexts));
  await lose();
  for (const [i, page] of pages.entries()) {
    await expect
      .poll(seen[i]!, { timeout: 60_000 })
      .toEqual(expect.arrayContaining([RECONNECTING]));
    await expect(
      page.locator(".main-area .strip", { hasText: RECONNECTING }),
    ).toHaveCount(0, { timeout: 120_000 });
  }
  for (const page of pages) await speechHeard(page);
}

interface Case {
  name: string;
  servers: number;
  /** Boris talks to Alice in «Общий» from the start, or Alice is on her own, out of voice. */
  call: boolean;
  /** What Alice's page meets once; `round` counts from 0. */
  round(stack: Stack, round: number, pages: Page[]): Promise<void>;
  /** The call comes back on the same audio context, which keeps the old tracks' sources. */
  sourcesKept?: boolean;
}

const CASES: Case[] = [
  {
    name: "the call's media server dies and the call moves to the other one",
    servers: 2,
    call: true,
    // The room starts on the first server and each crash moves it to the other one; the
    // crashed one comes back empty, ready for the next move.
    async round(stack, round, pages) {
      const index = round % 2;
      await callComesBack(pages, async () => stack.crashMedia(index));
      await stack.restartMedia(index);
    },
  },
  {
    name: "the call's only media server restarts and the call comes back to it (its context keeping only the old tracks' idle stream sources, so of tracks the live ones count)",
    servers: 1,
    call: true,
    sourcesKept: true,
    round: (stack, _round, pages) =>
      callComesBack(pages, async () => {
        stack.crashMedia(0);
        await stack.restartMedia(0);
      }),
  },
  {
    name: "a join fails while the media server is down, the next one succeeds and is left",
    servers: 1,
    call: false,
    async round(stack, _round, [alice]) {
      const card = voiceCard(alice, "Общий");
      stack.crashMedia(0);
      await card.dblclick();
      await expect(alice.getByRole("alert")).toContainText(
        "Не удалось связаться с сервером",
        { timeout: 60_000 },
      );
      await expect(card).not.toHaveClass(/is-here/);
      await stack.restartMedia(0);
      await card.dblclick();
      await expect(card.locator(".voice-person")).toHaveText(["Алиса"], {
        timeout: 60_000,
      });
      await alice.getByRole("button", { name: "Выйти из голоса" }).click();
      await expect(alice.locator("section.room")).toHaveCount(0);
      await expect(card.locator(".voice-person")).toHaveCount(0, {
        timeout: 30_000,
      });
    },
  },
];

for (const c of CASES)
  test(`${c.name}: after four times the page holds no more peer connections, tracks, audio contexts, audio nodes or audio elements than after one`, async ({
    browser,
  }) => {
    test.setTimeout(600_000);
    const stack = await startVoiceStack({ mediaServers: c.servers });
    try {
      const pages = c.call
        ? await inCall(browser, stack)
        : [await signedIn(browser, seeded.alice, stack.serviceUrl)];
      const [alice] = pages;
      await c.round(stack, 0, pages);
      const afterOne = await held(alice, c.sourcesKept === true);
      for (let round = 1; round < 4; round += 1)
        await c.round(stack, round, pages);
      await expect
        .poll(
          async () =>
            grownKinds(afterOne, await held(alice, c.sourcesKept === true)),
          {
            timeout: 60_000,
          },
        )
        .toEqual([]);
    } finally {
      stack.stop();
    }
  });
