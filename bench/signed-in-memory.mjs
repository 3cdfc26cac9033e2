#!/usr/bin/env node
// Signed-in memory: the Pss of the client's whole process tree (as memory.mjs) after some
// seconds idle in the workspace with the members panel open, and again after as long in the
// voice channel with Boris and Vera talking (their browsers are outside the tree), against
// the bare window the same seconds after its load. The in-voice figure is also held to an
// absolute ceiling.
//
// Every reading also prints each process of the tree (its kind, Pss and private pages, and its
// Pss by mapping kind) and the page's JS heap, so that a figure says where its memory is.
//
// `--probe` also notes, from the moment of the join, every device listing and capture the
// page asks for (with its caller) and when the engine's video capture service process was
// up; `--snapshots` takes a heap snapshot of the page before and after the join and prints
// the constructors whose retained size grew most. A snapshot costs memory of its own: the
// figures of such a run are the diagnosis's, not the target's. `--regions` prints what the
// renderer's anonymous memory grew by in the join, by whose reservation it lies in (the JS
// heap, the allocator's pools, WebAssembly, thread arenas and stacks; `lib/anonRegions.mjs`).
//
// Usage: node bench/signed-in-memory.mjs [--runs 5] [--idle 10] [--probe] [--snapshots]
//        [--regions]
import { sleep } from "../web/e2e/desktop/harness.mjs";
import {
  anonymousGrowthLines,
  rendererAnonymousRuns,
} from "./lib/anonRegions.mjs";
import { compareAll, options, verdict } from "./lib/compare.mjs";
import { deviceCallLines, watchDeviceCalls } from "./lib/deviceCalls.mjs";
import {
  growthTable,
  summarize,
  takeHeapSnapshot,
} from "./lib/heapSnapshot.mjs";
import {
  breakdownLines,
  descendants,
  processBreakdown,
  processKind,
  sumOf,
} from "./lib/process-memory.mjs";
import { WORKSPACE_SHOWN } from "./lib/signedInProfile.mjs";
import { talkers } from "./lib/voicePeople.mjs";
import { signedInSetup } from "./lib/voiceSetup.mjs";
import { joinVoice, openMembers } from "./lib/workspaceActions.mjs";

const VOICE_CEILING_MIB = 300;
const { runs, idle, probe, snapshots, regions } = options({
  runs: 5,
  idle: 10,
  probe: false,
  snapshots: false,
  regions: false,
});
const mib = (kib) => kib / 1024;

// Runs `body` with the local page and gives what it gives.
async function onLocalPage(launched, body) {
  const page = await launched.localPage();
  try {
    return await body(page);
  } finally {
    page.close();
  }
}

// The JS heap in use of the local page, as it is (no collection forced: that would move
// the Pss of the next reading).
const pageHeap = (launched) =>
  onLocalPage(launched, async (page) => {
    const { usedSize, totalSize } = await page.send("Runtime.getHeapUsage");
    return `JS heap ${mib(usedSize / 1024).toFixed(1)} MiB used of ${mib(totalSize / 1024).toFixed(1)}`;
  });

const heapSummary = (launched) =>
  onLocalPage(launched, async (page) =>
    summarize(await takeHeapSnapshot(page)),
  );

// Waits `seconds`, noting every half second whether a video capture service process is up;
// gives the spans it was, in seconds from `since`.
async function idleNotingVideoCapture(launched, seconds, since) {
  const spans = [];
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const up = descendants(launched.process.pid).some(
      (pid) => processKind(pid) === "utility video_capture",
    );
    const at = (Date.now() - since) / 1000;
    const last = spans.at(-1);
    if (up && last && last.open) last.to = at;
    else if (up) spans.push({ from: at, to: at, open: true });
    else if (last) last.open = false;
    await sleep(500);
  }
  return spans;
}

// The renderer's anonymous runs (see `lib/anonRegions.mjs`), or none without `--regions`.
const rendererRuns = (launched) =>
  regions ? rendererAnonymousRuns(launched.process.pid) : [];

async function sample(launched) {
  const rows = processBreakdown(launched.process.pid);
  const sum = (field) => sumOf(rows, field);
  return {
    value: mib(sum("pss")),
    note: [
      `Pss ${mib(sum("pss")).toFixed(1)} MiB, private ${mib(sum("private")).toFixed(1)} MiB in ${rows.length} processes; ${await pageHeap(launched)}`,
      ...breakdownLines(rows),
    ].join("\n"),
  };
}

const [, inVoice] = await compareAll({
  figures: [
    { figure: "signed-in memory", unit: "MiB", target: 1.15 },
    { figure: "in-voice memory", unit: "MiB", target: 1.3 },
  ],
  runs,
  setup: (display) =>
    signedInSetup(display, async ({ serviceUrl, web }) => {
      const people = await talkers(web, serviceUrl);
      return { finish: () => people.close() };
    }),
  measure: async (launched, name) => {
    if (name === "bare") {
      await launched.loadEventEnd();
      await sleep(idle * 1000);
      const bare = await sample(launched);
      return {
        "signed-in memory": bare,
        "in-voice memory": { value: bare.value, note: "the same reading" },
      };
    }
    await launched.shownAt("the workspace", WORKSPACE_SHOWN);
    await openMembers(launched);
    await sleep(idle * 1000);
    const signedIn = await sample(launched);
    const runsSignedIn = rendererRuns(launched);
    if (probe)
      await onLocalPage(launched, (page) =>
        page.evaluate(`(${watchDeviceCalls})(), true`),
      );
    const before = snapshots ? await heapSummary(launched) : null;
    const joinedAt = Date.now();
    await joinVoice(launched, 3);
    const shownAfter = (Date.now() - joinedAt) / 1000;
    if (probe) {
      const spans = await idleNotingVideoCapture(launched, idle, joinedAt);
      console.log(
        `join: three voices played ${shownAfter.toFixed(1)} s after the double click; video capture process up ${spans.map((s) => `${s.from.toFixed(1)}–${s.to.toFixed(1)} s`).join(", ") || "never"} of the ${idle} s after`,
      );
      const calls = await onLocalPage(launched, (page) =>
        page.evaluate("window.benchDeviceCalls()"),
      );
      console.log(
        [
          "device calls from the join:",
          ...deviceCallLines(calls, joinedAt),
        ].join("\n"),
      );
    } else await sleep(idle * 1000);
    const inVoice = await sample(launched);
    if (regions)
      console.log(
        [
          `${launched.program}: the renderer's anonymous Pss, signed in -> in voice, by reservation:`,
          ...anonymousGrowthLines(runsSignedIn, rendererRuns(launched)),
        ].join("\n"),
      );
    if (before)
      console.log(
        growthTable(
          ["signed in", "in voice"],
          [before, await heapSummary(launched)],
        ).join("\n"),
      );
    return { "signed-in memory": signedIn, "in-voice memory": inVoice };
  },
});
console.log(
  `in-voice Pss ${inVoice.pelk.toFixed(1)} MiB (median of ${runs})  target <= ${VOICE_CEILING_MIB} MiB  ${verdict(inVoice.pelk <= VOICE_CEILING_MIB)}`,
);
