#!/usr/bin/env node
// Signed-in start-up: with Alice's session stored, from the spawn of the client to the
// moment its workspace shows the channel map and the open text channel's messages (the
// page's own clock), against the bare window's load of the same embedded page.
//
// Usage: node bench/signed-in-startup.mjs [--runs 7]
import { compare, options } from "./lib/compare.mjs";
import { WORKSPACE_SHOWN } from "./lib/signedInProfile.mjs";
import { signedInSetup } from "./lib/voiceSetup.mjs";

const { runs } = options({ runs: 7 });
await compare({
  figure: "signed-in start-up",
  unit: "ms",
  target: 1.5,
  runs,
  setup: (display) => signedInSetup(display),
  measure: async (launched, name) => {
    const shown =
      name === "pelk"
        ? await launched.shownAt("the workspace", WORKSPACE_SHOWN)
        : await launched.loadEventEnd();
    const value = shown - launched.spawnedAt;
    return { value, note: `${value.toFixed(0)} ms` };
  },
});
