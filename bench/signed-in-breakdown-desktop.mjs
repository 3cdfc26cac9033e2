#!/usr/bin/env node
// Where a signed-in start goes in the desktop client: the signed-in start-up's own runs
// (Alice's session stored in a copy of a signed-in data folder, a private development
// service, one shared display), each read apart once the workspace shows the channel map and
// the open channel's messages: the shell's first journal entry, the page's time origin (the
// view made and its navigation begun), then the page's own steps as the web version's
// breakdown reads them, the map's paint included; all in ms from the spawn, medians of the runs. The bare window runs
// in the same rounds, so the last lines give the signed-in start-up figure of each build.
// With PELK_BINARY_BEFORE naming another build of the client, both run in turns.
//
// Usage: node bench/signed-in-breakdown-desktop.mjs [--runs 9]
import { contenders, median, options } from "./lib/compare.mjs";
import { startDisplay } from "../web/e2e/desktop/display.mjs";
import { Launched } from "./lib/launch.mjs";
import { WORKSPACE_SHOWN } from "./lib/signedInProfile.mjs";
import { markMapPaint, printSteps, readSteps } from "./lib/startSteps.mjs";
import { signedInSetup } from "./lib/voiceSetup.mjs";

const { runs } = options({ runs: 9 });

async function launchedOnce(program, args, display, launch, read) {
  const launched = new Launched({ program, args, display, ...launch });
  await launched.start();
  try {
    return await read(launched);
  } finally {
    await launched.stop();
    launched.cleanup();
  }
}

// The page's steps as the page itself timed them, read from its local page.
async function pageSteps(launched) {
  const page = await launched.localPage();
  try {
    return await page.evaluate(`(${readSteps})()`);
  } finally {
    page.close();
  }
}

// One start of the client: the shell's steps in ms from its spawn, the page's from its time
// origin (medians of differences within each run scatter less than of absolute moments).
async function clientStart(launched) {
  const shown = await launched.shownAt("the workspace", WORKSPACE_SHOWN, {
    then: `(${markMapPaint})()`,
  });
  const read = await pageSteps(launched);
  const painted = read.steps["map painted"];
  const spawn = launched.spawnedAt;
  await launched.stop(); // the journal is complete once the client has ended
  // The copied data folder holds the signing-in run's journal too: this start's is the last.
  const shellStart = launched
    .journal()
    .findLast((e) => e.kind === "shell.start");
  return {
    shell: {
      "shell's journal": shellStart ? [0, shellStart.t - spawn] : null,
      "page time origin": [0, read.origin - spawn],
      "map shown": [0, shown - spawn],
      "map painted": painted ? [0, read.origin + painted[1] - spawn] : null,
    },
    page: { ...read.steps, "map shown": [0, shown - read.origin] },
  };
}

// The bare window's own page time origin and document, so the shell's part of each start
// (spawn to the navigation, the navigation to the document) reads against the engine's alone.
async function bareStart(launched) {
  const end = await launched.loadEventEnd();
  const read = await pageSteps(launched);
  const { document, "load event": load } = read.steps;
  return {
    shell: {
      "page time origin": [0, read.origin - launched.spawnedAt],
      "load event": [0, end - launched.spawnedAt],
    },
    page: { document, "load event": load },
  };
}

const named = Object.fromEntries(contenders().map((c) => [c.name, c]));
const { pelk, bare } = named;
const programs = [{ ...pelk, name: "this build", read: clientStart }];
if (named.before) programs.push({ ...named.before, read: clientStart });
programs.push({ ...bare, read: bareStart });

const display = await startDisplay();
let prepared = {};
try {
  prepared = await signedInSetup(display.name);
  const run = (p) =>
    launchedOnce(
      p.program,
      p.args,
      display.name,
      prepared.launch(p.read === clientStart ? "pelk" : "bare"),
      p.read,
    );
  // Uncounted: the first start of each reads the libraries from disk.
  for (const p of programs) await run(p);
  for (const p of programs) p.runs = [];
  for (let round = 0; round < runs; round += 1)
    for (const p of round % 2 ? [...programs].reverse() : programs)
      p.runs.push(await run(p));
} finally {
  await prepared.finish?.();
  display.stop();
}

for (const p of programs) {
  printSteps(
    `${p.name}: medians of ${runs} starts, ms from the spawn`,
    p.runs.map((r) => r.shell),
    median,
  );
  if (p.runs[0].page)
    printSteps(
      "  and in the page, ms from its time origin",
      p.runs.map((r) => r.page),
      median,
    );
}
const ended = (p, step) => median(p.runs.map((r) => r.shell[step][1]));
const bareLoad = ended(programs.at(-1), "load event");
for (const p of programs.slice(0, -1)) {
  const shown = ended(p, "map shown");
  console.log(
    `${p.name}: signed-in start-up ${(shown / bareLoad).toFixed(3)}  ${shown.toFixed(1)} ms / bare ${bareLoad.toFixed(1)} ms, medians of ${runs}`,
  );
  const painted = p.runs.map((r) => r.shell["map painted"]).filter(Boolean);
  if (painted.length)
    console.log(
      `${p.name}: by the map's paint ${(median(painted.map((s) => s[1])) / bareLoad).toFixed(3)}  ${median(painted.map((s) => s[1])).toFixed(1)} ms, ${painted.length} of ${runs} painted`,
    );
}
