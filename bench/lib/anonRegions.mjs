// The anonymous memory of one process by the reservation it lies in. The engine reserves
// address space in large runs (the JS heap's cage, the allocator's pools, a WebAssembly
// memory, the C library's thread arenas and thread stacks) and makes pages of it usable as it
// needs them, so a run of adjacent anonymous mappings is one reservation, and its size says
// whose it is.
import { readFileSync } from "node:fs";
import { descendants, processKind } from "./process-memory.mjs";

const MiB = 1024 * 1024;
const GiB = 1024 * MiB;

// Whose a reservation of `bytes` is, by the sizes this engine (Chromium 102, 64-bit, with
// pointer compression) and the C library reserve. A 4 GiB cage is the JS heap of one V8
// isolate (the page's, and one for each worklet or worker thread: this engine gives every
// isolate a cage of its own) or Blink's caged heap (Oilpan); cages are told apart by their
// address, which stays for the life of the process.
function owner(bytes) {
  if (bytes >= 16 * GiB) return "allocator pools (PartitionAlloc)";
  if (bytes >= 8 * GiB) return "WebAssembly memory";
  if (bytes >= 4 * GiB - 64 * MiB && bytes <= 4 * GiB + 64 * MiB)
    return "4 GiB cage";
  // Thread stacks (8 MiB each) and the C library's thread arenas (64 MiB each) lie side by
  // side and merge into one run, so they are read together.
  // A stack's guard page may sit outside its 8 MiB, so a run may exceed a multiple of 8 MiB
  // by a page for each.
  if (
    bytes >= 8 * MiB &&
    bytes % (8 * MiB) <= 4096 * Math.ceil(bytes / (8 * MiB))
  )
    return "thread stacks and arenas";
  if (bytes < MiB) return "runs under 1 MiB";
  return `a run of ${(bytes / MiB).toFixed(1)} MiB`;
}

/** The process's anonymous runs: [{ start, bytes, owner, pss (KiB) }], in address order. */
export function anonymousRuns(pid) {
  let text;
  try {
    text = readFileSync(`/proc/${pid}/smaps`, "utf8");
  } catch {
    return [];
  }
  const runs = [];
  let run = null;
  let anonymous = false;
  for (const line of text.split("\n")) {
    const header = line.match(
      /^([0-9a-f]+)-([0-9a-f]+) \S+ \S+ \S+ \S+\s*(.*)$/,
    );
    if (header) {
      const [start, end] = [BigInt(`0x${header[1]}`), BigInt(`0x${header[2]}`)];
      anonymous = header[3] === "";
      if (!anonymous) run = null;
      else if (run && run.end === start) run.end = end;
      else runs.push((run = { start, end, pss: 0 }));
    } else if (anonymous && line.startsWith("Pss:"))
      run.pss += Number(line.match(/(\d+) kB/)[1]);
  }
  return runs.map(({ start, end, pss }) => {
    const bytes = Number(end - start);
    const kind = owner(bytes);
    return {
      start,
      bytes,
      owner: kind === "4 GiB cage" ? `${kind} at ${start.toString(16)}` : kind,
      pss,
    };
  });
}

/** The anonymous runs of the renderer of the tree below `root`; none while it has none. */
export function rendererAnonymousRuns(root) {
  const renderer = descendants(root).find(
    (pid) => processKind(pid) === "zygote child",
  );
  return renderer ? anonymousRuns(renderer) : [];
}

/** The anonymous Pss (KiB) of `runs` summed by owner. */
export function pssByOwner(runs) {
  const sums = new Map();
  for (const run of runs)
    sums.set(run.owner, (sums.get(run.owner) ?? 0) + run.pss);
  return sums;
}

/**
 * Each owner's median over several readings' `pssByOwner` (an owner missing from a reading
 * counts 0 there): one reading lands wherever the garbage collectors happen to be.
 */
export function medianByOwner(readings, median) {
  const owners = new Set(readings.flatMap((r) => [...r.keys()]));
  return new Map(
    [...owners].map((owner) => [
      owner,
      median(readings.map((r) => r.get(owner) ?? 0)),
    ]),
  );
}

/**
 * Lines of what the anonymous Pss of one process grew by between two readings (`before` and
 * `after`, from `anonymousRuns`, or owner sums from `pssByOwner`), summed by owner, largest
 * growth first (MiB).
 */
export function anonymousGrowthLines(before, after) {
  const sums = (side) => (side instanceof Map ? side : pssByOwner(side));
  const [b, a] = [sums(before), sums(after)];
  return [...new Set([...b.keys(), ...a.keys()])]
    .map((kind) => ({
      kind,
      before: b.get(kind) ?? 0,
      after: a.get(kind) ?? 0,
    }))
    .map((s) => ({ ...s, grew: s.after - s.before }))
    .sort((x, y) => y.grew - x.grew)
    .map(
      ({ kind, before: was, after: now, grew }) =>
        `    ${kind.padEnd(34)} ${(was / 1024).toFixed(1).padStart(6)} -> ${(now / 1024).toFixed(1).padStart(6)} MiB  (${grew >= 0 ? "+" : ""}${(grew / 1024).toFixed(1)})`,
    );
}
