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

// What a process of the engine's tree is, from its command line: the program's own
// process has no --type; a utility process names its service. Chromium writes its helpers'
// command lines back as one text with spaces; Qt's engine leaves a process it forked from its
// zygote with the zygote's line, so a zygote with threads of its own is such a child (the
// renderer).
export function processKind(pid) {
  let args;
  let threads;
  try {
    args = readFileSync(`/proc/${pid}/cmdline`, "utf8").split(/[\0 ]/);
    threads = Number(
      readFileSync(`/proc/${pid}/status`, "utf8").match(
        /^Threads:\s+(\d+)/m,
      )[1],
    );
  } catch {
    return "gone";
  }
  const value = (name) =>
    args.find((a) => a.startsWith(`--${name}=`))?.slice(name.length + 3);
  const type = value("type");
  if (!type) return "browser";
  if (type === "zygote" && threads > 1) return "zygote child";
  if (type !== "utility") return type;
  const service = value("utility-sub-type") ?? "";
  return `utility ${service.replace(/\.mojom\.\w+$/, "") || "?"}`;
}

// Where a mapping's pages come from, by the name smaps gives it.
function mappingKind(name) {
  if (name === "") return "anon";
  if (name === "[heap]") return "heap";
  if (name.startsWith("[stack")) return "stack";
  if (name.startsWith("[")) return "other";
  if (/^\/(memfd:|dev\/shm\/|SYSV)/.test(name)) return "shared";
  return "file";
}

export const MAPPING_KINDS = [
  "anon",
  "heap",
  "shared",
  "file",
  "stack",
  "other",
];

// Pss in KiB of one process by mapping kind (anonymous memory, the C heap, shared memory
// segments, mapped files), from /proc/<pid>/smaps.
function pssByMapping(pid) {
  const sums = Object.fromEntries(MAPPING_KINDS.map((k) => [k, 0]));
  let text;
  try {
    text = readFileSync(`/proc/${pid}/smaps`, "utf8");
  } catch {
    return sums;
  }
  let kind = "anon";
  for (const line of text.split("\n")) {
    const header = line.match(/^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$/);
    if (header) kind = mappingKind(header[1].replace(/ \(deleted\)$/, ""));
    else if (line.startsWith("Pss:"))
      sums[kind] += Number(line.match(/(\d+) kB/)[1]);
  }
  return sums;
}

// Every process of the tree below root with its kind, Pss and private pages (KiB), and its
// Pss by mapping kind; largest first.
export function processBreakdown(root) {
  return descendants(root)
    .map((pid) => ({
      pid,
      kind: pid === root ? "browser" : processKind(pid),
      pss: rollupKiB(pid, "Pss"),
      private:
        rollupKiB(pid, "Private_Clean") + rollupKiB(pid, "Private_Dirty"),
      mappings: pssByMapping(pid),
    }))
    .sort((a, b) => b.pss - a.pss);
}

/** The sum of one field (pss, private) over a breakdown's processes, KiB. */
export const sumOf = (rows, field) =>
  rows.reduce((s, row) => s + row[field], 0);

const mibText = (kib) => (kib / 1024).toFixed(1).padStart(6);

/** One line a process: kind, Pss, private, Pss by mapping kind (MiB). */
export function breakdownLines(rows) {
  return rows.map(
    (row) =>
      `  ${row.kind.padEnd(18)} Pss ${mibText(row.pss)}  private ${mibText(row.private)}  (${MAPPING_KINDS.map((k) => `${k} ${mibText(row.mappings[k]).trim()}`).join(", ")})`,
  );
}

/**
 * Lines of the median Pss and private pages (MiB) of each process kind over `readings`
 * (breakdowns taken in one span), the kind's processes summed within a reading, with the
 * Pss by mapping kind: one reading alone swings with the garbage collector.
 */
export function kindMedianLines(readings, median) {
  const kinds = new Map();
  for (const rows of readings) {
    const sums = new Map();
    for (const row of rows) {
      const sum = sums.get(row.kind) ?? {
        pss: 0,
        private: 0,
        mappings: Object.fromEntries(MAPPING_KINDS.map((k) => [k, 0])),
      };
      sum.pss += row.pss;
      sum.private += row.private;
      for (const k of MAPPING_KINDS) sum.mappings[k] += row.mappings[k];
      sums.set(row.kind, sum);
    }
    for (const [kind, sum] of sums) {
      if (!kinds.has(kind)) kinds.set(kind, []);
      kinds.get(kind).push(sum);
    }
  }
  const of = (sums, pick) => mibText(median(sums.map(pick)));
  return [...kinds]
    .map(([kind, sums]) => ({
      kind,
      sums,
      pss: median(sums.map((s) => s.pss)),
    }))
    .sort((a, b) => b.pss - a.pss)
    .map(
      ({ kind, sums }) =>
        `  ${kind.padEnd(18)} Pss ${of(sums, (s) => s.pss)}  private ${of(sums, (s) => s.private)}  (${MAPPING_KINDS.map((k) => `${k} ${of(sums, (s) => s.mappings[k]).trim()}`).join(", ")})`,
    );
}
