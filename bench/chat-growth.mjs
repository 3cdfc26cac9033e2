#!/usr/bin/env node
// What a long day in one text channel costs the page: Alice has «общий-чат» open (the web
// version in Debian's Chromium, a private development service) while Boris writes into it
// through the service's API; after every step of messages the page's JS heap (after a forced
// collection) and its element count are read. With PELK_WEB_BEFORE naming another build, that
// build runs the same steps beside this one, on its own page at the same time (Vera reads it
// there). With `--in-voice` each reader joins «Общий» after opening the chat, so the voice room
// covers it while the messages come (each step then ends once the page's socket has brought
// them all).
//
// Usage: node bench/chat-growth.mjs [--steps 4] [--step 350] [--in-voice]
import { sleep } from "../web/e2e/desktop/harness.mjs";
import { options } from "./lib/compare.mjs";
import { withServedBuilds } from "./lib/voiceSetup.mjs";
import {
  PEOPLE,
  TEXT_CHANNEL,
  joinRoom,
  poster,
  signIn,
} from "./lib/voicePeople.mjs";

const {
  steps,
  step,
  "in-voice": inVoice,
} = options({
  steps: 4,
  step: 350,
  "in-voice": false,
});
const mib = (bytes) => (bytes / 1024 / 1024).toFixed(1);

async function reading(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("HeapProfiler.collectGarbage");
  const { usedSize } = await cdp.send("Runtime.getHeapUsage");
  await cdp.detach();
  const counts = await page.evaluate(() => ({
    elements: document.getElementsByTagName("*").length,
    messages: document.querySelectorAll(".chat-messages .message").length,
    // A join that failed on a loaded machine closes the room and shows the chat again.
    inRoom: !!document.querySelector("section.room"),
  }));
  return { heap: usedSize, ...counts };
}

/** Counts the new messages the page's socket brings, shown or not. */
async function arrivals(page) {
  const cdp = await page.context().newCDPSession(page);
  let count = 0;
  cdp.on("Network.webSocketFrameReceived", ({ response }) => {
    if (response.payloadData.includes('"message.created"')) count += 1;
  });
  await cdp.send("Network.enable");
  return () => count;
}

/** Resolves once every message written so far has reached `build`'s page. */
async function arrived(build, written) {
  if (inVoice) {
    while (build.arrived() < written) await sleep(100);
    return;
  }
  // Every message sent has arrived once the newest one shows.
  await build.page.waitForFunction(
    (text) =>
      [...document.querySelectorAll(".chat-messages .message-body")].at(-1)
        ?.textContent === text,
    `Сообщение ${written}`,
    { timeout: 300_000 },
  );
}

await withServedBuilds(async ({ stack, browser, builds }) => {
  // One person a build: a second join of the same person would take the first one's voice.
  const readers = [PEOPLE.alice, PEOPLE.vera];
  for (const [i, build] of builds.entries()) {
    build.page = await signIn(
      browser,
      build.server.url,
      stack.serviceUrl,
      readers[i],
    );
    await build.page
      .locator(".text-channel", { hasText: TEXT_CHANNEL })
      .click();
    await build.page.locator(".chat-messages .message").first().waitFor();
    if (inVoice) {
      await joinRoom(build.page);
      build.arrived = await arrivals(build.page);
    }
    build.readings = [await reading(build.page)];
  }
  let written = 0;
  for (let n = 1; n <= steps; n += 1) {
    const writer = await poster(stack.serviceUrl, 20, written);
    while (writer.written() < step) await sleep(20);
    const { sent, failed } = writer.stop();
    if (failed > 0) throw new Error(`${failed} messages failed`);
    written += sent;
    for (const build of builds) {
      await arrived(build, written);
      build.readings.push(await reading(build.page));
    }
  }
  for (const build of builds) {
    console.log(`${build.name}:`);
    build.readings.forEach((r, i) =>
      console.log(
        `  after ${String(i === 0 ? 0 : `step ${i}`).padEnd(7)} heap ${mib(r.heap)} MiB, ${r.elements} elements, ${r.messages} messages shown${inVoice ? `, ${r.inRoom ? "in" : "OUT OF"} the voice room` : ""}`,
      ),
    );
  }
});
