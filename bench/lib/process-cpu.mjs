// CPU time of a browser's whole process tree, read from /proc: the browser is found among
// this process's children by a switch only it was started with.
import { readFileSync, readdirSync } from "node:fs";
import { descendants, processKind } from "./process-memory.mjs";

const TICK_MS = 10;

/** The pid of this process's child whose command line holds `marker`. */
export function childWith(marker) {
  for (const pid of descendants(process.pid).slice(1)) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
      const parent = Number(
        stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1],
      );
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

/** Calls `seen(key, ms)` for every thread of the tree, keyed as `threadCpuMs` says. */
function eachThread(root, byProcess, seen) {
  for (const pid of descendants(root)) {
    let tasks = [];
    try {
      tasks = readdirSync(`/proc/${pid}/task`);
    } catch {
      continue;
    }
    const kind = byProcess ? `${processKind(pid)} ` : "";
    for (const tid of tasks) {
      try {
        const stat = readFileSync(`/proc/${pid}/task/${tid}/stat`, "utf8");
        const name = stat.slice(stat.indexOf("(") + 1, stat.lastIndexOf(")"));
        const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
        seen(kind + name, (Number(fields[11]) + Number(fields[12])) * TICK_MS);
      } catch {
        // ended meanwhile
      }
    }
  }
}

/**
 * CPU time of the tree by thread name, ms (threads of one name summed over the processes; a
 * process's main thread bears the program's name), so a run can tell the main threads from
 * the audio, network and compositing ones. With `byProcess` each name is prefixed by the kind
 * of process it runs in ("renderer chromium", "audio AudioWorkerThre").
 */
export function threadCpuMs(root, { byProcess = false } = {}) {
  const byName = new Map();
  eachThread(root, byProcess, (key, ms) =>
    byName.set(key, (byName.get(key) ?? 0) + ms),
  );
  return byName;
}

/** How many threads of each name the tree runs now (one audio output stream, one thread). */
export function threadCounts(root, { byProcess = false } = {}) {
  const counts = new Map();
  eachThread(root, byProcess, (key) =>
    counts.set(key, (counts.get(key) ?? 0) + 1),
  );
  return counts;
}

/**
 * Each process of the tree with its main thread's CPU time and its own, ms, keyed "kind pid"
 * ("renderer 4711"): a tree runs several renderers, whose main threads share the program's
 * name in the thread list.
 */
export function processCpuMs(root) {
  const byProcess = new Map();
  for (const pid of descendants(root))
    byProcess.set(`${processKind(pid)} ${pid}`, {
      main: threadMs(pid),
      all: cpuMs([pid]),
    });
  return byProcess;
}

function threadMs(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/task/${pid}/stat`, "utf8");
    const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    return (Number(fields[11]) + Number(fields[12])) * TICK_MS;
  } catch {
    return 0;
  }
}
