#!/usr/bin/env node
// What a long day in one text channel costs the page: Alice has «общий-чат» open (the web
// version in Debian's Chromium, a private development service) while Boris writes into it
// through the service's API; after every step of messages the page's JS heap (after a forced
// collection) and its element count are read. With PELK_WEB_BEFORE naming another build, that
// build runs the same steps beside this one, on its own page at the same time.
//
// Usage: node bench/chat-growth.mjs [--steps 4] [--step 350]
import { sleep } from "../web/e2e/desktop/harness.mjs";
import { options } from "./lib/compare.mjs";
import { withServedBuilds } from "./lib/voiceSetup.mjs";
import { PEOPLE, TEXT_CHANNEL, poster, signIn } from "./lib/voicePeople.mjs";

const { steps, step } = options({ steps: 4, step: 350 });
const mib = (bytes) => (bytes / 1024 / 1024).toFixed(1);

async function reading(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("HeapProfiler.collectGarbage");
  const { usedSize } = await cdp.send("Runtime.getHeapUsage");
  await cdp.detach();
  const counts = await page.evaluate(() => ({
    elements: document.getElementsByTagName("*").length,
    messages: document.querySelectorAll(".chat-messages .message").length,
  }));
  return { heap: usedSize, ...counts };
}

await withServedBuilds(async ({ stack, browser, builds }) => {
  for (const build of builds) {
    build.page = await signIn(
      browser,
      build.server.url,
      stack.serviceUrl,
      PEOPLE.alice,
    );
    await build.page
      .locator(".text-channel", { hasText: TEXT_CHANNEL })
      .click();
    await build.page.locator(".chat-messages .message").first().waitFor();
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
      // Every message sent has arrived once the newest one shows.
      await build.page.waitForFunction(
        (text) =>
          [...document.querySelectorAll(".chat-messages .message-body")].at(-1)
            ?.textContent === text,
        `Сообщение ${written}`,
        { timeout: 300_000 },
      );
      build.readings.push(await reading(build.page));
    }
  }
  for (const build of builds) {
    console.log(`${build.name}:`);
    build.readings.forEach((r, i) =>
      console.log(
        `  after ${String(i === 0 ? 0 : `step ${i}`).padEnd(7)} heap ${mib(r.heap)} MiB, ${r.elements} elements, ${r.messages} messages shown`,
      ),
    );
  }
});
