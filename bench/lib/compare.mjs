// Runs the client and the bare window one at a time on one shared display,
// alternating which goes first in each round, and compares the medians of
// one figure as a ratio client / bare window. The figures are meaningful
// only as that ratio: both run on the same machine, under the same load.
import { readFileSync } from "node:fs";
import { loadavg } from "node:os";
import { dirname, join, resolve } from "node:path";
import { parseArgs } from "node:util";
import { binary } from "../../web/e2e/desktop/harness.mjs";
import { startDisplay } from "../../web/e2e/desktop/display.mjs";
import { Launched } from "./launch.mjs";

const root = resolve(import.meta.dirname, "../..");

// The bare window opens at the size of the client's main window. With PELK_BINARY_BEFORE
// naming another build of the client, that build runs in the same rounds as a second client
// ("before"), so two builds read against the same bare runs.
export function contenders() {
  const config = JSON.parse(
    readFileSync(join(root, "config/pelk.conf.json"), "utf8"),
  );
  const main = config.app.windows.find((w) => w.label === "main");
  const bare =
    process.env.PELK_BARE_WINDOW ?? join(dirname(binary), "bench/bare_window");
  const before = process.env.PELK_BINARY_BEFORE;
  return [
    { name: "pelk", program: binary, args: [] },
    ...(before
      ? [{ name: "before", as: "pelk", program: before, args: [] }]
      : []),
    {
      name: "bare",
      program: bare,
      args: [main.width, main.height].map(String),
    },
  ];
}

// Command-line options by their defaults: a number default takes a number, a string one a
// word, `false` makes a switch.
export function options(defaults) {
  const { values } = parseArgs({
    options: Object.fromEntries(
      Object.entries(defaults).map(([name, value]) => [
        name,
        { type: typeof value === "boolean" ? "boolean" : "string" },
      ]),
    ),
  });
  return Object.fromEntries(
    Object.entries(defaults).map(([name, value]) => {
      const given = values[name] ?? value;
      return [name, typeof value === "number" ? Number(given) : given];
    }),
  );
}

export const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2
    ? sorted[middle]
    : (sorted[middle - 1] + sorted[middle]) / 2;
};

export const verdict = (met) => (met ? "met" : "missed");

/** The machine's load averages over 1, 5 and 15 minutes, as every bench prints them. */
export const loadAverage = () =>
  loadavg()
    .map((l) => l.toFixed(1))
    .join(" ");

// measure(launched, name) gives { [figure]: { value, note } } for one started program;
// launch(name) adds options of the start (a data folder, the environment). Both are told
// "pelk" for the build before too: it is started and read as the client is.
async function once(contender, display, measure, launch) {
  const name = contender.as ?? contender.name;
  const launched = new Launched({
    ...contender,
    ...launch(name),
    display,
  });
  await launched.start();
  try {
    return await measure(launched, name);
  } finally {
    await launched.stop();
    launched.cleanup();
  }
}

/**
 * Prints every run, then one last line per figure that scripts/bench puts in its table.
 * figures: [{ figure, unit, target }], each measured in every run; setup(display) runs once
 * the display is up and may answer { launch(name), finish() }.
 */
export async function compareAll({
  figures,
  runs,
  measure,
  setup = async () => ({}),
}) {
  const display = await startDisplay();
  const samples = new Map(figures.map(({ figure }) => [figure, new Map()]));
  let prepared = {};
  try {
    prepared = await setup(display.name);
    const launch = prepared.launch ?? (() => ({}));
    const all = contenders();
    const run = (contender) => once(contender, display.name, measure, launch);
    // A first launch of each that does not count: it reads the libraries from disk.
    for (const contender of all) await run(contender);
    for (let round = 1; round <= runs; round++) {
      for (const contender of round % 2 ? all : [...all].reverse()) {
        const measured = await run(contender);
        for (const { figure } of figures) {
          const { value, note } = measured[figure];
          const byName = samples.get(figure);
          if (!byName.has(contender.name)) byName.set(contender.name, []);
          byName.get(contender.name).push(value);
          console.log(`${figure} round ${round} ${contender.name}: ${note}`);
        }
      }
    }
  } finally {
    await prepared.finish?.();
    display.stop();
  }
  return figures.map(({ figure, unit, target }) => {
    const pelk = median(samples.get(figure).get("pelk"));
    const bare = median(samples.get(figure).get("bare"));
    const before = samples.get(figure).get("before");
    if (before)
      console.log(
        `before: ${figure} ${(median(before) / bare).toFixed(3)}  ${median(before).toFixed(1)} ${unit} / bare ${bare.toFixed(1)} ${unit}, medians of ${runs}`,
      );
    const ratio = pelk / bare;
    const met = ratio <= target;
    console.log(
      `${figure.padEnd(9)} ${ratio.toFixed(3)}  pelk ${pelk.toFixed(1)} ${unit} / bare ${bare.toFixed(1)} ${unit}, medians of ${runs}  target <= ${target}  ${verdict(met)}`,
    );
    return { figure, ratio, pelk, bare, met };
  });
}

/** One figure: measure(launched, name) gives { value, note }. */
export async function compare({ figure, unit, target, runs, measure, setup }) {
  const [result] = await compareAll({
    figures: [{ figure, unit, target }],
    runs,
    measure: async (launched, name) => ({
      [figure]: await measure(launched, name),
    }),
    setup,
  });
  return result;
}
