// Splits the browser test files into shards of about equal running time, by the seconds each
// file took in a full run (web/e2e/test-file-seconds.json); a file not listed counts as the
// average. Prints one line per shard: its files, separated by spaces, relative to web/.
import { readFileSync, readdirSync } from "node:fs";
import { resolve } from "node:path";

const shards = Number(process.argv[2]);
if (!Number.isInteger(shards) || shards < 1) {
  console.error("usage: shard-browser-tests.mjs <number of shards>");
  process.exit(2);
}
const e2e = resolve(import.meta.dirname, "../web/e2e");
const seconds = JSON.parse(
  readFileSync(resolve(e2e, "test-file-seconds.json"), "utf8"),
);
const known = Object.values(seconds);
const average = known.reduce((a, b) => a + b, 0) / Math.max(known.length, 1);

const files = readdirSync(e2e, { recursive: true })
  .filter(
    (name) => name.endsWith(".spec.ts") && !name.startsWith("node_modules"),
  )
  .map((name) => ({ name, weight: seconds[name] ?? average }))
  .sort((a, b) => b.weight - a.weight || a.name.localeCompare(b.name));

// Longest first, each into the lightest shard so far.
const loads = Array.from({ length: shards }, () => ({ total: 0, files: [] }));
for (const file of files) {
  const lightest = loads.reduce((a, b) => (b.total < a.total ? b : a));
  lightest.total += file.weight;
  lightest.files.push(`e2e/${file.name}`);
}
for (const shard of loads) console.log(shard.files.sort().join(" "));
