import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { clientPool, waitFor } from "./harness.mjs";
import { startDisplay } from "./display.mjs";
import { serveTestPage } from "./testPageServer.mjs";
import { focusOtherWindow, x } from "./xtools.mjs";

// Idleness follows the system's input, not only the page's: the idle detector in the real
// binary asks the shell for the X server's idle time, while xdotool moves the pointer and
// presses keys in another program. The detector gets seconds instead of its ten minutes
// and thirty-second poll (both are its own options); the system idle time it reads is real.

const THRESHOLD_MS = 3000;
const POLL_MS = 200;
// The shell answers whole seconds, and its answer takes a moment to reach the page, so the
// moment idleness began can read up to a second and that moment after the input.
const LATE_BY_MS = 1000 + 500;

const clients = clientPool();
let display;
let module;

before(async () => {
  display = await startDisplay();
  module = await serveTestPage("idlePage");
});

after(() => {
  module?.close();
  display?.stop();
});

/** Real input that never reaches the page: it goes to the other program's window. */
const INPUTS = [
  [
    "a pointer move over another program",
    (other, round) =>
      x(
        display.name,
        "xdotool",
        "mousemove",
        "--window",
        other.id,
        String(10 + (round % 2) * 20),
        "10",
      ),
  ],
  [
    "a key press in another program",
    async (other) => {
      assert.equal(
        await x(display.name, "xdotool", "getwindowfocus"),
        other.id,
      );
      await x(display.name, "xdotool", "key", "shift");
    },
  ],
];

/**
 * The detector mounted in the binary's page while another program has the focus and the
 * pointer; returns the page and that program's window.
 */
async function detectorBehindAnotherProgram() {
  const client = await clients.started({ display: display.name });
  const page = await client.page("main");
  await page.allowTestModules();
  const other = await focusOtherWindow(display.name);
  await x(display.name, "xdotool", "mousemove", "--window", other.id, "5", "5");
  assert.equal(
    await page.evaluate(
      `import(${JSON.stringify(module.url)}).then((m) => (window.pelkIdle = m.start(${JSON.stringify(
        { pollMs: POLL_MS, thresholdMs: THRESHOLD_MS },
      )}), true))`,
    ),
    true,
  );
  const lastReport = () => page.evaluate("window.pelkIdle.reports().at(-1)");
  const stop = async () => {
    other.close();
    page.close();
    await client.stop();
  };
  return { page, other, lastReport, stop };
}

/** Runs input and returns the wall-clock span in which the X server took it. */
async function timed(input) {
  const from = Date.now();
  await input();
  return { from, to: Date.now() };
}

const idleSinceOf = (report) => report?.idleSince ?? null;

test("without input the system idle time grows, and the detector reports idleness from the last system input once it passes the threshold", async () => {
  const { page, other, lastReport, stop } =
    await detectorBehindAnotherProgram();
  try {
    // Polls pass before the input, so the page's own idle time runs well ahead of the
    // system's.
    await waitFor("the detector polling", () =>
      page.evaluate("window.pelkIdle.reports().length >= 3"),
    );
    const [, move] = INPUTS[0];
    const input = await timed(() => move(other, 1));
    const systemIdle = () => page.evaluate("window.pelkIdle.systemIdle()");
    const early = await waitFor("a system idle time of a second", async () => {
      const seconds = await systemIdle();
      return seconds >= 1 && seconds;
    });
    await waitFor(
      "the system idle time to grow",
      async () => (await systemIdle()) > early,
    );
    await waitFor(
      "idleness reported",
      async () => idleSinceOf(await lastReport()) !== null,
    );
    const reports = await page.evaluate("window.pelkIdle.reports()");
    const first = reports.find((report) => report.idleSince !== null);
    // The input outside the page postponed idleness: it began at that input, not when the
    // page last saw input (the detector's start).
    assert.ok(
      first.idleSince >= input.from && first.idleSince <= input.to + LATE_BY_MS,
      `idle since ${first.idleSince - input.from} ms after the input`,
    );
    assert.ok(first.at - input.from >= THRESHOLD_MS, "after the threshold");
    assert.equal(await page.evaluate("window.pelkIdle.pageInput()"), 0);
  } finally {
    await stop();
  }
});

test("real input in another program brings the user back at the next poll, though the page saw none", async () => {
  const { page, other, lastReport, stop } =
    await detectorBehindAnotherProgram();
  try {
    for (const [round, [what, input]] of INPUTS.entries()) {
      await waitFor(
        `idleness before ${what}`,
        async () => idleSinceOf(await lastReport()) !== null,
      );
      const { from } = await timed(() => input(other, round));
      await waitFor(`back after ${what}`, async () => {
        const last = await lastReport();
        return last.at > from && last.idleSince === null;
      });
    }
    assert.equal(
      await page.evaluate("window.pelkIdle.pageInput()"),
      0,
      "no input reached the page",
    );
  } finally {
    await stop();
  }
});
