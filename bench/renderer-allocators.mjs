#!/usr/bin/env node
// Where the renderer's memory grows in voice, allocator by allocator: the growth bench's call
// in the web version (Debian's Chromium, which answers the engine's memory dumps): Alice has
// «общий-чат» open and sits in «Общий» with Boris and Vera talking, while Boris writes into the
// text channel once a second and Vera leaves and joins again every 30 s (`--only` keeps one of
// them, or neither, as `voice-memory-growth.mjs` does). A detailed dump of Alice's renderer is
// taken right after the join and at each minute of `--at`; the renderer's private footprint
// and every allocator whose size moved by more than `--min-mib` are printed minute by minute,
// most grown first, then the counts of Blink's objects that moved. Nothing is collected
// before a dump, as the growth bench collects nothing.
//
// PartitionAlloc's partitions and malloc's parts are printed one by one whether they moved or
// not, with what their live objects take beside what they have committed. `--probe` also
// counts, at every dump, what the page holds by the event outside its JS heap
// (`lib/pageHoldings.mjs`).
//
// Usage: node bench/renderer-allocators.mjs [--minutes 5] [--at 1,2,5] [--only both]
//        [--min-mib 0.25] [--probe]
import { sleep } from "../web/e2e/desktop/harness.mjs";
import { startVoiceStack } from "../web/e2e/voiceStack.mjs";
import {
  launchVoiceChromium,
  serveWebVersion,
} from "../web/e2e/webVersion.mjs";
import { loadAverage, options } from "./lib/compare.mjs";
import { memoryDumps } from "./lib/memoryDumps.mjs";
import { pageHoldings } from "./lib/pageHoldings.mjs";
import { dist } from "./lib/voiceSetup.mjs";
import {
  PEOPLE,
  TEXT_CHANNEL,
  joinRoom,
  poster,
  signIn,
  talkers,
} from "./lib/voicePeople.mjs";
import { SUSPECTS, visitsFrom } from "./lib/growthSuspects.mjs";

const {
  minutes,
  at,
  only,
  "min-mib": minMib,
  probe,
} = options({
  minutes: 5,
  at: "1,2,5",
  only: "both",
  "min-mib": 0.25,
  probe: false,
});
const suspects = SUSPECTS[only];
if (!suspects)
  throw new Error(`--only takes ${Object.keys(SUSPECTS).join(", ")}`);
const dumpAt = [
  ...new Set(
    [...at.split(",").map(Number), minutes].filter((m) => m <= minutes),
  ),
].sort((a, b) => a - b);
// Allocators down to three levels, without the per-object accounts (`allocated_objects`
// repeats its parent's figures, `blink_objects` counts below) and single size buckets.
const shown = (row) =>
  row.split("/").length <= 4 &&
  !/^blink_objects|allocated_objects|\/buckets\//.test(row);
const mib = (bytes) =>
  (Number.isNaN(bytes) ? "n/a" : (bytes / 2 ** 20).toFixed(1)).padStart(7);

/**
 * Joins «Общий» and resolves once Boris's and Vera's voices play; on a loaded machine the
 * connection may fail and the room close, and the join is tried again, as a user would.
 */
async function joinAndHear(page, attempts = 3) {
  for (let attempt = 1; attempt <= attempts; attempt++) {
    await joinRoom(page);
    const heard = await page.waitForFunction(
      () =>
        document.querySelectorAll("audio").length >= 2 ||
        (!document.querySelector("section.room") && "closed"),
      null,
      { timeout: 240_000 },
    );
    if ((await heard.jsonValue()) === true) return;
    console.log(`voice join attempt ${attempt} failed`);
  }
  throw new Error(`the voice join failed ${attempts} times`);
}

const stack = await startVoiceStack({ mediaServers: 1 });
const web = await serveWebVersion(dist);
const people = await talkers(web.url, stack.serviceUrl);
const browser = await launchVoiceChromium();
let visits = null;
try {
  const page = await signIn(browser, web.url, stack.serviceUrl, PEOPLE.alice);
  await page.locator(".text-channel", { hasText: TEXT_CHANNEL }).click();
  await page.locator(".chat-messages .message").first().waitFor();
  await joinAndHear(page);
  const dumps = await memoryDumps(browser);
  const holdings = probe ? await pageHoldings(page) : null;
  const held = [];
  await dumps.dump();
  if (holdings) held.push(await holdings.read());
  const labels = ["joined"];
  console.log(
    `suspects: ${only}; in voice, first dump taken; load average ${loadAverage()}`,
  );
  const started = Date.now();
  const writing = suspects.messages ? await poster(stack.serviceUrl) : null;
  visits = suspects.rejoins ? visitsFrom(people, started) : null;
  for (const minute of dumpAt) {
    while (Date.now() < started + minute * 60_000) await sleep(250);
    await dumps.dump();
    if (holdings) held.push(await holdings.read());
    labels.push(`min ${minute}`);
    const voices = await page.evaluate(
      () => document.querySelectorAll("audio").length,
    );
    console.log(
      `minute ${minute}: dump taken, ${visits?.count() ?? 0} rejoins, ${writing?.written() ?? 0} messages, ${voices} voices played, load average ${loadAverage()}`,
    );
  }
  await visits?.stop();
  if (writing) {
    const { sent, failed } = writing.stop();
    console.log(`messages written ${sent}, failed ${failed}`);
  }
  if (held.length) {
    console.log(
      `What the page holds, counted in it, at ${labels.join(" | ")}:`,
    );
    for (const name of new Set(held.flatMap((h) => Object.keys(h))))
      console.log(
        `  ${name.padEnd(44)} ${held.map((h) => String(h[name] ?? 0).padStart(7)).join(" ")}`,
      );
    console.log("The page's console messages, most written first:");
    for (const [text, count] of holdings.consoleTexts().slice(0, 10))
      console.log(`  ${String(count).padStart(5)}  ${text}`);
  }
  const renderers = await dumps.finish();
  if (!renderers.length)
    throw new Error(
      "no renderer answered every dump (a busy one may miss one)",
    );
  // Alice's page is the renderer with the largest footprint (the browser may keep a spare).
  const { pid, dumps: taken } = renderers.sort(
    (a, b) => (b.dumps.at(-1).footprint ?? 0) - (a.dumps.at(-1).footprint ?? 0),
  )[0];
  console.log(`renderer ${pid}, MiB at ${labels.join(" | ")}`);
  console.log(
    `  ${"private footprint".padEnd(44)} ${taken.map((d) => mib(d.footprint ?? NaN)).join(" ")}`,
  );
  const rows = [...new Set(taken.flatMap((d) => [...d.rows.keys()]))];
  // A renderer busy at a dump's moment may answer it with its totals alone (n/a).
  const series = (row, field) =>
    taken.map((d) => (d.rows.size ? (d.rows.get(row)?.[field] ?? 0) : NaN));
  const known = (values) => values.filter((v) => !Number.isNaN(v));
  const moved = (values) => known(values).at(-1) - known(values)[0];
  const sizes = rows
    .map((row) => [row, series(row, "size")])
    .filter(
      ([row, values]) =>
        !row.includes("/") ||
        (shown(row) &&
          Math.max(...known(values)) - Math.min(...known(values)) >
            minMib * 2 ** 20),
    )
    .sort((a, b) => moved(b[1]) - moved(a[1]));
  for (const [row, values] of sizes)
    console.log(`  ${row.padEnd(44)} ${values.map(mib).join(" ")}`);
  // Blink's garbage-collected heap counts its live and not yet swept objects by type: the
  // types that hold most of it at some dump are what the page makes and drops there.
  // The pools by name: what each has committed, and of it what live objects take.
  console.log(
    "PartitionAlloc's partitions and malloc's parts, MiB committed (live objects):",
  );
  const pools = rows.filter((r) =>
    /^(partition_alloc\/partitions\/[^/]+|malloc(\/[^/]+){0,2})$/.test(r),
  );
  for (const row of pools.filter((r) => !/allocated_objects/.test(r)))
    console.log(
      `  ${row.padEnd(44)} ${taken
        .map((d) => {
          const { size, allocated } = d.rows.get(row) ?? {};
          if (!d.rows.size) return "n/a".padStart(14);
          return `${mib(size ?? 0)} (${mib(allocated ?? 0).trim()})`.padStart(
            14,
          );
        })
        .join(" ")}`,
    );
  console.log("Blink's collected objects by type, MiB (largest at any dump):");
  const types = rows
    .filter((r) => /^blink_objects\/blink_gc\/main\/[^/]+$/.test(r))
    .map((row) => [row, series(row, "size"), series(row, "count")])
    .sort((a, b) => Math.max(...known(b[1])) - Math.max(...known(a[1])))
    .slice(0, 15);
  for (const [row, values, counts] of types)
    console.log(
      `  ${row.slice("blink_objects/blink_gc/main/".length).slice(0, 60).padEnd(60)} ${values.map(mib).join(" ")}  (count ${counts.join(" ")})`,
    );
  console.log("Blink's objects by count (those that moved):");
  for (const row of rows.filter((r) => /^blink_objects\/[^/]+$/.test(r))) {
    const counts = series(row, "count");
    if (known(counts).some((c) => c !== known(counts)[0]))
      console.log(
        `  ${row.padEnd(44)} ${counts.map((c) => String(c).padStart(7)).join(" ")}`,
      );
  }
} finally {
  visits?.stop().catch(() => {});
  await browser.close();
  await people.close();
  await web.close();
  stack.stop();
}
