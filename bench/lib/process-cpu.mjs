// CPU time of a browser's whole process tree, read from /proc: the browser is found among
// this process's children by a switch only it was started with.
import { readFileSync } from "node:fs";
import { descendants } from "./process-memory.mjs";

const TICK_MS = 10;

/** The pid of this process's child whose command line holds `marker`. */
export function childWith(marker) {
  for (const pid of descendants(process.pid).slice(1)) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
      const parent = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      const line = readFileSync(`/proc/${pid}/cmdline`, "utf8").split("\0");
      if (parent === process.pid && line.includes(marker)) return pid;
    } catch {
      // ended meanwhile
    }
  }
  throw new Error(`no child started with ${marker}`);
}

/** utime + stime of the processes, ms (10 ms ticks). */
export function cpuMs(pids) {
  let ticks = 0;
  for (const pid of pids) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      ticks += Number(fields[11]) + Number(fields[12]);
    } catch {
      // ended between the walk and the read
    }
  }
  return ticks * TICK_MS;
}

/** The same over a process and all its descendants. */
export const treeCpuMs = (root) => cpuMs(descendants(root));
