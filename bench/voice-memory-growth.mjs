#!/usr/bin/env node
// Memory over time: the client signed in and in the voice channel with Boris and Vera
// talking, while Boris writes into the open text channel once a second and Vera leaves and
// rejoins every half minute (`--only rejoins`, `--only messages` or `--only none` keeps one
// of them, or neither, to tell them apart). The tree's Pss and private pages are read every
// 5 s; a minute's figure is the median of its readings, which evens out the garbage
// collector's swings. The figure is minute 10's over minute 1's: a leak shows as growth
// here; minute 5 to the last tells growth from warm-up. The client alone, no bare window:
// the ratio is of the client with itself.
//
// `--probe` counts, at minutes 1, 2, 5, 10 and the last, what the page holds (DOM nodes, audio
// elements, tracks, audio contexts and nodes; lib/pageCensus.mjs); `--snapshots` also takes a
// heap snapshot then and compares retained sizes by constructor. Both collect garbage and
// the snapshot costs memory of its own, so the figures of such a run are the diagnosis's,
// not the target's. `--processes` reads each process of the tree apart at every reading and
// prints, at the same minutes, each kind's medians by mapping kind and the page's JS heap as
// V8 has it (used and committed); it collects nothing, so its figures stay the target's.
// `--regions` reads the renderer's anonymous memory by reservation (lib/anonRegions.mjs: the
// allocator's pools, the JS heap's and Blink's cages, thread arenas) at every reading of the
// same minutes and prints what each one's median grew by from one such minute to the next,
// which names the allocator that holds a step; it collects nothing either.
//
// Usage: node bench/voice-memory-growth.mjs [--minutes 10] [--only both] [--probe] [--snapshots]
//        [--processes] [--regions]
import {
  anonymousGrowthLines,
  medianByOwner,
  pssByOwner,
  rendererAnonymousRuns,
} from "./lib/anonRegions.mjs";
import { sleep } from "../web/e2e/desktop/harness.mjs";
import { startDisplay } from "../web/e2e/desktop/display.mjs";
import { binary } from "../web/e2e/desktop/harness.mjs";
import { loadAverage, median, options, verdict } from "./lib/compare.mjs";
import {
  growthTable,
  summarize,
  takeHeapSnapshot,
} from "./lib/heapSnapshot.mjs";
import { Launched } from "./lib/launch.mjs";
import { censusLine, pageCensus } from "./lib/pageCensus.mjs";
import {
  kindMedianLines,
  processBreakdown,
  sumOf,
  treeMemory,
} from "./lib/process-memory.mjs";
import { WORKSPACE_SHOWN } from "./lib/signedInProfile.mjs";
import { SUSPECTS, visitsFrom } from "./lib/growthSuspects.mjs";
import { poster, talkers } from "./lib/voicePeople.mjs";
import { signedInSetup } from "./lib/voiceSetup.mjs";
import { joinVoice, voicesPlayed } from "./lib/workspaceActions.mjs";

const TARGET = 1.05;
const READ_EVERY_MS = 5_000;
const { minutes, only, probe, snapshots, processes, regions } = options({
  minutes: 10,
  only: "both",
  probe: false,
  snapshots: false,
  processes: false,
  regions: false,
});
const suspects = SUSPECTS[only];
if (!suspects)
  throw new Error(`--only takes ${Object.keys(SUSPECTS).join(", ")}`);
const readAt = new Set([1, 2, 5, 10, minutes].filter((m) => m <= minutes));
const probeAt = probe || snapshots ? readAt : new Set();
const mib = (kib) => kib / 1024;
/**
 * The tree's memory (KiB), and with --processes each process's apart and the page's JS heap as
 * V8 has it at that moment (used and committed bytes; nothing collected first), which tells
 * V8's pages from the rest of the renderer's.
 */
async function reading(pid, heapPage) {
  if (!processes) return treeMemory(pid);
  const rows = processBreakdown(pid);
  const heap = heapPage
    ? await heapPage.send("Runtime.getHeapUsage").catch(() => null)
    : null;
  return {
    pss: sumOf(rows, "pss"),
    private: sumOf(rows, "private"),
    rows,
    heap,
  };
}

const display = await startDisplay();
let people = null;
const setup = await signedInSetup(display.name, async ({ serviceUrl, web }) => {
  people = await talkers(web, serviceUrl);
  const writing = suspects.messages ? await poster(serviceUrl) : null;
  return {
    finish: async () => {
      if (writing) {
        const { sent, failed } = writing.stop();
        console.log(`messages written ${sent}, failed ${failed}`);
      }
      await people.close();
    },
  };
});
const client = new Launched({
  program: binary,
  display: display.name,
  ...setup.launch("pelk"),
});

// The census (and the heap's summary) of the client's page at the end of `minute`; it runs
// beside the readings, which a snapshot on a loaded machine would otherwise hold up.
async function probePage(minute) {
  const page = await client.page("main");
  try {
    console.log(
      `census minute ${minute}: ${censusLine(await pageCensus(page))}`,
    );
    return snapshots ? summarize(await takeHeapSnapshot(page)) : null;
  } finally {
    page.close();
  }
}

/** Minute `to`'s median over minute `from`'s, as a line. */
const change = (what, atMinute, from, to) => {
  const [a, b] = [atMinute[from - 1], atMinute[to - 1]];
  return `${what} ${a.toFixed(1)} -> ${b.toFixed(1)} MiB (${(b / a).toFixed(3)})`;
};

let visits = null;
try {
  console.log(
    `suspects: ${only} (rejoins ${suspects.rejoins ? "every 30 s" : "none"}, messages ${suspects.messages ? "every second" : "none"}); load average ${loadAverage()}`,
  );
  await client.start();
  await client.shownAt("the workspace", WORKSPACE_SHOWN);
  const attempts = await joinVoice(client, 3);
  console.log(
    `in voice after ${attempts} attempt(s); load average ${loadAverage()}`,
  );
  const heapPage = processes ? await client.page("main") : null;
  const started = Date.now();
  visits = suspects.rejoins ? visitsFrom(people, started) : null;
  const pssAt = [];
  const ownAt = [];
  const probes = [];
  const runsAt = [];
  for (let minute = 1; minute <= minutes; minute++) {
    const readings = [];
    let nextRead = Date.now();
    while (Date.now() < started + minute * 60_000) {
      if (visits?.failure()) throw visits.failure();
      if (Date.now() >= nextRead) {
        const read = await reading(client.process.pid, heapPage);
        if (regions && readAt.has(minute))
          read.owners = pssByOwner(rendererAnonymousRuns(client.process.pid));
        readings.push(read);
        nextRead += READ_EVERY_MS;
      }
      await sleep(250);
    }
    const pss = median(readings.map((r) => mib(r.pss)));
    const own = median(readings.map((r) => mib(r.private)));
    pssAt.push(pss);
    ownAt.push(own);
    const range = readings.length
      ? `Pss ${Math.min(...readings.map((r) => mib(r.pss))).toFixed(0)}–${Math.max(...readings.map((r) => mib(r.pss))).toFixed(0)}`
      : "none";
    console.log(
      `growth minute ${minute}: Pss ${pss.toFixed(1)} MiB, private ${own.toFixed(1)} MiB (medians of ${readings.length} readings; ${range}), ${visits?.count() ?? 0} rejoins so far, ${await voicesPlayed(client)} voices played, load average ${loadAverage()}`,
    );
    if (processes && readAt.has(minute)) {
      for (const line of kindMedianLines(
        readings.map((r) => r.rows),
        median,
      ))
        console.log(line);
      const heaps = readings.map((r) => r.heap).filter(Boolean);
      if (heaps.length)
        console.log(
          `  JS heap, nothing collected: used ${median(heaps.map((h) => h.usedSize / 2 ** 20)).toFixed(1)} MiB, total ${median(heaps.map((h) => h.totalSize / 2 ** 20)).toFixed(1)} MiB (medians)`,
        );
    }
    if (regions && readAt.has(minute)) {
      const owners = medianByOwner(
        readings.map((r) => r.owners),
        median,
      );
      const last = runsAt.at(-1);
      if (last) {
        console.log(
          `  renderer's anonymous memory by reservation (medians), minute ${last.minute} -> ${minute}:`,
        );
        for (const line of anonymousGrowthLines(last.owners, owners))
          console.log(line);
      }
      runsAt.push({ minute, owners });
    }
    if (probeAt.has(minute)) probes.push(probePage(minute));
  }
  await visits?.stop();
  heapPage?.close();
  const summaries = (await Promise.all(probes)).filter(Boolean);
  if (summaries.length > 1) {
    console.log("JS heap by constructor, most grown first:");
    for (const line of growthTable(
      [...probeAt].map((m) => `minute ${m}`),
      summaries,
    ))
      console.log(`  ${line}`);
  }
  // Other engines on the machine share pages with the tree and move its Pss; the private
  // pages are the tree's alone, so they are the ones to read when looking for a cause.
  const last = Math.min(minutes, 10);
  console.log(change("private, minute 1 -> " + last + ":", ownAt, 1, last));
  if (minutes > 5) {
    console.log(change(`Pss, minute 5 -> ${minutes}:`, pssAt, 5, minutes));
    console.log(change(`private, minute 5 -> ${minutes}:`, ownAt, 5, minutes));
  }
  const ratio = pssAt[last - 1] / pssAt[0];
  console.log(
    `voice memory growth ${ratio.toFixed(3)}  Pss ${pssAt[last - 1].toFixed(1)} MiB in minute ${last} / ${pssAt[0].toFixed(1)} MiB in minute 1  target <= ${TARGET}  ${verdict(ratio <= TARGET)}`,
  );
} finally {
  visits?.stop().catch(() => {});
  await client.stop();
  client.cleanup();
  await setup.finish();
  display.stop();
}
