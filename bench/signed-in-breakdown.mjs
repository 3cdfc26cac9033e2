#!/usr/bin/env node
// Where a signed-in start goes, in the page: with Alice's session stored, a fresh page of the
// web version (Debian's Chromium, a private development service) is opened and, once it shows
// the channel map and the open channel's messages, the page's own timings are read: the
// document, the load event, the signed-in part's download, the account, the community list,
// the community's detail and the channel's messages (each from its request to its answer),
// and the moment the map showed; all from the page's time origin, medians of the runs.
// With PELK_WEB_BEFORE naming another build, both run in turns and the last line compares
// them. The process's own start (spawn to the page's time origin) is the desktop benchmark's.
//
// Usage: node bench/signed-in-breakdown.mjs [--runs 9]
import { median, options } from "./lib/compare.mjs";
import { withServedBuilds } from "./lib/voiceSetup.mjs";
import { PEOPLE, signIn } from "./lib/voicePeople.mjs";

const { runs } = options({ runs: 9 });

// Runs in the page from its start: notes the first moment the workspace shows its channel map
// and the open channel's messages (the desktop benchmark's condition; the page's policy
// allows no evaluated text, so it is written out here).
const watchShown = () => {
  const check = () => {
    if (
      window.__shownAt ||
      !document.querySelector(".voice-card") ||
      !document.querySelector(".chat-messages .message-body")
    )
      return;
    window.__shownAt = performance.now();
  };
  new MutationObserver(check).observe(document, {
    subtree: true,
    childList: true,
    characterData: true,
  });
};

// Runs in the page once it shows: every step as [start, end] from the time origin.
function readSteps() {
  const resources = performance.getEntriesByType("resource");
  const span = (test) => {
    const e = resources.find((r) => test(new URL(r.name).pathname));
    return e ? [e.startTime, e.responseEnd] : null;
  };
  const nav = performance.getEntriesByType("navigation")[0];
  return {
    document: [0, nav.responseEnd],
    "load event": [0, nav.loadEventEnd],
    "signed-in part": span((p) => /\/signedInPart-[^/]*\.js$/.test(p)),
    account: span((p) => p === "/api/auth/me"),
    "community list": span((p) => p === "/api/communities"),
    "community detail": span((p) => /^\/api\/communities\/[^/]+$/.test(p)),
    messages: span((p) => /^\/api\/channels\/[^/]+\/messages$/.test(p)),
    "map shown": [0, window.__shownAt],
  };
}

async function storedSession(browser, web, serviceUrl) {
  const page = await signIn(browser, web, serviceUrl, PEOPLE.alice);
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
  await page.addInitScript(watchShown);
  await page.goto(`${build.url}/`);
  await page.waitForFunction(() => window.__shownAt > 0, null, {
    timeout: 60_000,
  });
  const steps = await page.evaluate(readSteps);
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

  const ms = (v) => (v === undefined ? "—" : v.toFixed(0));
  for (const build of builds) {
    console.log(
      `${build.name}: medians of ${runs} starts, ms from the page's time origin`,
    );
    for (const step of Object.keys(build.runs[0])) {
      const spans = build.runs.map((r) => r[step]).filter(Boolean);
      const start = median(spans.map((s) => s[0]));
      const end = median(spans.map((s) => s[1]));
      console.log(
        `  ${step.padEnd(17)} ${ms(start).padStart(5)} – ${ms(end).padStart(5)}`,
      );
    }
  }
  if (builds.length === 2) {
    const shown = (b) => median(b.runs.map((r) => r["map shown"][1]));
    const [now, before] = builds.map(shown);
    console.log(
      `map shown ${ms(now)} ms / ${ms(before)} ms before = ${(now / before).toFixed(3)}`,
    );
  }
});
