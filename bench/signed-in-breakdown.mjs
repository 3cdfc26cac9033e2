#!/usr/bin/env node
// Where a signed-in start goes, in the page: with Alice's session stored, a fresh page of the
// web version (Debian's Chromium, a private development service) is opened and, once it shows
// the channel map and the open channel's messages, the page's own timings are read: the
// document, the load event, the signed-in part's download, the account, the community list,
// the community's detail and the channel's messages (each from its request to its answer),
// the moment the map showed (inserted) and the moment it was painted; all from the page's time
// origin, medians of the runs.
// With PELK_WEB_BEFORE naming another build, both run in turns and the last line compares
// them. The desktop client's own start (spawn to the page's time origin) and the same steps
// in the client are signed-in-breakdown-desktop.mjs's.
//
// Usage: node bench/signed-in-breakdown.mjs [--runs 9]
import { median, options } from "./lib/compare.mjs";
import { withServedBuilds } from "./lib/voiceSetup.mjs";
import { PEOPLE, signIn } from "./lib/voicePeople.mjs";
import {
  markMapPaint,
  printSteps,
  readSteps,
  watchShown,
} from "./lib/startSteps.mjs";

const { runs } = options({ runs: 9 });

// The session is stored once the first start has shown the map and the messages, as the
// desktop profile is: what the page keeps from a use of the workspace is then kept too.
async function storedSession(browser, web, serviceUrl) {
  const page = await signIn(browser, web, serviceUrl, PEOPLE.alice);
  await page
    .locator(".chat-messages .message-body")
    .first()
    .waitFor({ timeout: 60_000 });
  const state = await page.context().storageState();
  await page.context().close();
  return state;
}

async function oneStart(browser, build) {
  const context = await browser.newContext({
    locale: "ru-RU",
    storageState: build.session,
  });
  const page = await context.newPage();
  await page.addInitScript({ content: `(${watchShown})(${markMapPaint})` });
  await page.goto(`${build.url}/`);
  await page.waitForFunction(() => window.__shownAt > 0, null, {
    timeout: 60_000,
  });
  const { steps } = await page.evaluate(readSteps);
  await context.close();
  return steps;
}

await withServedBuilds(async ({ stack, browser, builds }) => {
  for (const build of builds) {
    build.url = build.server.url;
    build.session = await storedSession(browser, build.url, stack.serviceUrl);
    build.runs = [];
    await oneStart(browser, build); // uncounted: the first reads everything from disk
  }
  for (let round = 0; round < runs; round += 1)
    for (const build of round % 2 ? [...builds].reverse() : builds)
      build.runs.push(await oneStart(browser, build));

  const ms = (v) => v.toFixed(0);
  for (const build of builds)
    printSteps(
      `${build.name}: medians of ${runs} starts, ms from the page's time origin`,
      build.runs,
      median,
    );
  if (builds.length === 2) {
    const compare = (label, valueOf) => {
      const [now, before] = builds.map((b) =>
        median(b.runs.map(valueOf).filter((v) => v !== undefined)),
      );
      console.log(
        `${label} ${ms(now)} ms / ${ms(before)} ms before = ${(now / before).toFixed(3)}`,
      );
    };
    // How long the task that inserted the map lasted (where it was a long one), then when the
    // map showed and when it was painted.
    const task = (r) =>
      r["commit task"] && r["commit task"][1] - r["commit task"][0];
    compare("commit task", task);
    for (const step of ["map shown", "map painted"])
      compare(step, (r) => r[step]?.[1]);
  }
});
