// Memory of a process and all its descendants (the shell and the engine's
// helper processes), read from /proc. Pss splits pages shared between
// processes (the Qt and Chromium libraries, the zygote's forks) among them,
// so the sum counts every page once; RSS would count shared pages in each.
// Pss also splits with processes outside the tree (another copy of the
// engine elsewhere on the machine lowers it), so the private pages, which
// belong to the tree alone, are summed as well.
import { readFileSync, readdirSync } from "node:fs";

function parentOf(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
    // The command name may hold spaces and parentheses; fields follow the last ")".
    return Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
  } catch {
    return null;
  }
}

export function descendants(root) {
  const children = new Map();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    const parent = parentOf(name);
    if (parent === null) continue;
    if (!children.has(parent)) children.set(parent, []);
    children.get(parent).push(Number(name));
  }
  const all = [];
  const queue = [root];
  while (queue.length > 0) {
    const pid = queue.shift();
    all.push(pid);
    queue.push(...(children.get(pid) ?? []));
  }
  return all;
}

function rollupKiB(pid, field) {
  try {
    const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, "utf8");
    return Number(rollup.match(new RegExp(`^${field}:\\s+(\\d+) kB`, "m"))[1]);
  } catch {
    return 0; // ended between the walk and the read
  }
}

// Sums in KiB over the tree below root.
export function treeMemory(root) {
  const pids = descendants(root);
  const sum = (field) => pids.reduce((s, pid) => s + rollupKiB(pid, field), 0);
  return {
    processes: pids.length,
    pss: sum("Pss"),
    rss: sum("Rss"),
    private: sum("Private_Clean") + sum("Private_Dirty"),
  };
}
