#!/usr/bin/env node
// Memory at idle: the proportional set size (Pss) summed over the process
// and all its descendants, some seconds after the page's load event, the
// client against the bare window.
//
// Usage: node bench/memory.mjs [--runs 5] [--idle 5]
import { sleep } from "../web/e2e/desktop/harness.mjs";
import { compare, options } from "./lib/compare.mjs";
import { treeMemory } from "./lib/process-memory.mjs";

const { runs, idle } = options({ runs: 5, idle: 5 });
const mib = (kib) => kib / 1024;
await compare({
  figure: "memory",
  unit: "MiB",
  target: 1.1,
  runs,
  measure: async (launched) => {
    await launched.loadEventEnd();
    await sleep(idle * 1000);
    const {
      processes,
      pss,
      rss,
      private: own,
    } = treeMemory(launched.process.pid);
    return {
      value: mib(pss),
      note: `Pss ${mib(pss).toFixed(1)} MiB, private ${mib(own).toFixed(1)} MiB, RSS ${mib(rss).toFixed(1)} MiB in ${processes} processes`,
    };
  },
});
