#!/usr/bin/env node
// Signed-in memory: the Pss of the client's whole process tree (as memory.mjs) after some
// seconds idle in the workspace with the members panel open, and again after as long in the
// voice channel with Boris and Vera talking (their browsers are outside the tree), against
// the bare window the same seconds after its load. The in-voice figure is also held to an
// absolute ceiling.
//
// Usage: node bench/signed-in-memory.mjs [--runs 5] [--idle 10]
import { sleep } from "../web/e2e/desktop/harness.mjs";
import { compareAll, options, verdict } from "./lib/compare.mjs";
import { treeMemory } from "./lib/process-memory.mjs";
import { WORKSPACE_SHOWN } from "./lib/signedInProfile.mjs";
import { talkers } from "./lib/voicePeople.mjs";
import { signedInSetup } from "./lib/voiceSetup.mjs";
import { joinVoice, openMembers } from "./lib/workspaceActions.mjs";

const VOICE_CEILING_MIB = 300;
const { runs, idle } = options({ runs: 5, idle: 10 });
const mib = (kib) => kib / 1024;

function sample(launched) {
  const { processes, pss, private: own } = treeMemory(launched.process.pid);
  return {
    value: mib(pss),
    note: `Pss ${mib(pss).toFixed(1)} MiB, private ${mib(own).toFixed(1)} MiB in ${processes} processes`,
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
      const bare = sample(launched);
      return { "signed-in memory": bare, "in-voice memory": bare };
    }
    await launched.shownAt("the workspace", WORKSPACE_SHOWN);
    await openMembers(launched);
    await sleep(idle * 1000);
    const signedIn = sample(launched);
    await joinVoice(launched, 3);
    await sleep(idle * 1000);
    return {
      "signed-in memory": signedIn,
      "in-voice memory": sample(launched),
    };
  },
});
console.log(
  `in-voice Pss ${inVoice.pelk.toFixed(1)} MiB (median of ${runs})  target <= ${VOICE_CEILING_MIB} MiB  ${verdict(inVoice.pelk <= VOICE_CEILING_MIB)}`,
);
