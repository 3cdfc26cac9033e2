#!/usr/bin/env node
// Start-up: from the spawn of the process to the end of the page's load
// event (performance.timeOrigin + the navigation entry's loadEventEnd; both
// on this machine's clock), the client against the bare window.
//
// Usage: node bench/startup.mjs [--runs 7]
import { compare, options } from "./lib/compare.mjs";

const { runs } = options({ runs: 7 });
await compare({
  figure: "start-up",
  unit: "ms",
  target: 1.15,
  runs,
  measure: async (launched) => {
    const value = (await launched.loadEventEnd()) - launched.spawnedAt;
    return { value, note: `${value.toFixed(0)} ms` };
  },
});
