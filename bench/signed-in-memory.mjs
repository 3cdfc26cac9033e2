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
// Usage: node bench/signed-in-memory.mjs [--runs 5] [--idle 10]
import { sleep } from "../web/e2e/desktop/harness.mjs";
import { compareAll, options, verdict } from "./lib/compare.mjs";
import {
  breakdownLines,
  processBreakdown,
  sumOf,
} from "./lib/process-memory.mjs";
import { WORKSPACE_SHOWN } from "./lib/signedInProfile.mjs";
import { talkers } from "./lib/voicePeople.mjs";
import { signedInSetup } from "./lib/voiceSetup.mjs";
import { joinVoice, openMembers } from "./lib/workspaceActions.mjs";

const VOICE_CEILING_MIB = 300;
const { runs, idle } = options({ runs: 5, idle: 10 });
const mib = (kib) => kib / 1024;

// The JS heap in use of the local page, as it is (no collection forced: that would move
// the Pss of the next reading).
async function pageHeap(launched) {
  const page = await launched.localPage();
  try {
    const { usedSize, totalSize } = await page.send("Runtime.getHeapUsage");
    return `JS heap ${mib(usedSize / 1024).toFixed(1)} MiB used of ${mib(totalSize / 1024).toFixed(1)}`;
  } finally {
    page.close();
  }
}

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
    await joinVoice(launched, 3);
    await sleep(idle * 1000);
    return {
      "signed-in memory": signedIn,
      "in-voice memory": await sample(launched),
    };
  },
});
console.log(
  `in-voice Pss ${inVoice.pelk.toFixed(1)} MiB (median of ${runs})  target <= ${VOICE_CEILING_MIB} MiB  ${verdict(inVoice.pelk <= VOICE_CEILING_MIB)}`,
);
