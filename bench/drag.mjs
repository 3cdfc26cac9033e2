#!/usr/bin/env node
// What the pointer drag engine costs per pointer move and per frame, against a minimal drag
// written by hand in the same page.
//
// Bundles web/kit's drag engine and, in Debian's Chromium, drags a row over a long list of
// drop targets: every frame gets 20 pointer moves, 120 frames a run. The baseline records
// the point on each move and, once a frame, finds the element under the pointer and moves
// a card: the least any such engine must do. Two ratios, engine / baseline, medians of the
// rounds (which alternate their order):
// - per move: time spent dispatching the moves (the engine only records the point there);
// - per frame: time of the frame's own work (card, hit test with the target lookup,
//   auto-scroll check), between a frame callback that runs just before it and one just after.
//
// Usage: node bench/drag.mjs [--runs N]

import { createRequire } from "node:module";
import { join, resolve } from "node:path";
import { median, options } from "./lib/compare.mjs";

const web = resolve(import.meta.dirname, "../web");
const require = createRequire(join(web, "package.json"));
const { runs } = options({ runs: 7 });
const TARGETS = { move: 1.5, frame: 3 };

async function bundleEngine() {
  const { build } = await import(require.resolve("vite"));
  const [output] = await build({
    configFile: false,
    logLevel: "error",
    build: {
      write: false,
      minify: true,
      lib: {
        entry: join(web, "kit/drag/startDrag.ts"),
        formats: ["iife"],
        name: "dragEngine",
      },
    },
  });
  return output.output[0].code;
}

const PAGE = `<!doctype html><html><body style="margin:0">
<div id="source" style="width:200px;height:32px">Анна</div>
<ul id="list" style="height:400px;overflow-y:auto;margin:0;padding:0">
${Array.from(
  { length: 300 },
  (_, i) =>
    `<li data-drop="people" data-drop-key="c${i}" style="height:30px"><span>Канал ${i}</span></li>`,
).join("")}
</ul></body></html>`;

// Runs in the page: one drag of `frames` frames, by the engine or by the hand-written baseline.
async function dragOnce({ engine, frames, moves }) {
  const source = document.getElementById("source");
  const nextFrame = (work) =>
    new Promise((resolve) =>
      requestAnimationFrame(() => resolve(work ? work() : undefined)),
    );
  const at = (f, i) => ({
    pointerId: 1,
    clientX: 40 + ((f * 7 + i) % 150),
    clientY: 80 + ((f * 13 + i) % 260),
  });

  let stop;
  if (engine) {
    window.dragEngine.startDrag(
      new PointerEvent("pointerdown", {
        pointerId: 1,
        button: 0,
        clientX: 10,
        clientY: 10,
      }),
      source,
      { scope: "people", onDrop: () => true, onOver: () => {} },
    );
    stop = () => window.dragEngine.activeDrag?.cancel();
  } else {
    const card = source.cloneNode(true);
    card.style.cssText = "position:fixed;left:0;top:0;pointer-events:none";
    document.body.append(card);
    const point = { x: 0, y: 0 };
    let pending = 0;
    let key = null;
    const onMove = (event) => {
      point.x = event.clientX;
      point.y = event.clientY;
      if (pending) return;
      pending = requestAnimationFrame(() => {
        pending = 0;
        card.style.transform = `translate(${point.x}px, ${point.y}px)`;
        key =
          document
            .elementFromPoint(point.x, point.y)
            ?.closest("[data-drop]")
            ?.getAttribute("data-drop-key") ?? null;
      });
    };
    window.addEventListener("pointermove", onMove);
    stop = () => {
      window.removeEventListener("pointermove", onMove);
      cancelAnimationFrame(pending);
      card.remove();
      return key;
    };
  }

  // Past the start threshold and the card built, before anything counts.
  window.dispatchEvent(new PointerEvent("pointermove", at(0, 0)));
  await nextFrame();
  let moveMs = 0;
  let frameMs = 0;
  for (let f = 1; f <= frames; f++) {
    let before = 0;
    requestAnimationFrame(() => (before = performance.now()));
    const started = performance.now();
    for (let i = 0; i < moves; i++)
      window.dispatchEvent(new PointerEvent("pointermove", at(f, i)));
    moveMs += performance.now() - started;
    frameMs += (await nextFrame(() => performance.now())) - before;
  }
  stop();
  document.getElementById("list").scrollTop = 0;
  return { moveMs, frameMs };
}

const { chromium } = require("@playwright/test");
const browser = await chromium.launch({
  executablePath: process.env.PELK_CHROMIUM ?? "/usr/bin/chromium",
  args: ["--no-sandbox", "--disable-gpu", "--no-first-run"],
});
try {
  const page = await browser.newPage({ viewport: { width: 800, height: 600 } });
  await page.setContent(PAGE);
  await page.addScriptTag({ content: await bundleEngine() });
  const figures = {
    engine: { move: [], frame: [] },
    baseline: { move: [], frame: [] },
  };
  const run = { frames: 120, moves: 20 };
  // One uncounted drag of each: the first ones pay for the browser's own warming up.
  for (const engine of [true, false])
    await page.evaluate(dragOnce, { ...run, engine });
  for (let round = 0; round < runs; round++) {
    const order = round % 2 ? [false, true] : [true, false];
    for (const engine of order) {
      const { moveMs, frameMs } = await page.evaluate(dragOnce, {
        ...run,
        engine,
      });
      const side = figures[engine ? "engine" : "baseline"];
      side.move.push(moveMs);
      side.frame.push(frameMs);
      console.log(
        `round ${round + 1}  ${engine ? "engine  " : "baseline"} moves ${moveMs.toFixed(2)} ms, frames ${frameMs.toFixed(2)} ms`,
      );
    }
  }
  console.log();
  const summary = [];
  for (const name of ["move", "frame"]) {
    const ratio = median(figures.engine[name]) / median(figures.baseline[name]);
    const target = TARGETS[name];
    console.log(
      `per ${name}: engine / baseline = ${ratio.toFixed(2)} (target ≤ ${target}) ${ratio <= target ? "ok" : "OVER"}`,
    );
    summary.push(`per ${name} ${ratio.toFixed(2)} (≤ ${target})`);
  }
  console.log(`drag engine  ${summary.join(", ")}`);
} finally {
  await browser.close();
}
