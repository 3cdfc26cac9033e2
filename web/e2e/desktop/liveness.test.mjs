import assert from "node:assert/strict";
import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, test } from "node:test";
import { spawn } from "node:child_process";
import { startDisplay } from "./display.mjs";
import { Client, sleep, tempDir, waitFor, clientPool } from "./harness.mjs";

const { started } = clientPool();

const invoke = (name, args = "{}", options = "undefined") =>
  `window.__PELK__.invoke(${JSON.stringify(name)}, ${args}, ${options})`;
const kinds = (client) => client.journal().map((r) => r.kind);
const runtimePath = (client) => join(client.dataDir, "runtime.json");

test("the heartbeat file appears after about two seconds and keeps being rewritten", async () => {
  const spawned = Date.now();
  const client = await started();
  await client.page("main");
  const first = await waitFor("runtime.json", () =>
    existsSync(runtimePath(client))
      ? readFileSync(runtimePath(client), "utf8")
      : null,
  );
  assert.ok(Date.now() - spawned >= 1500);
  assert.deepEqual(Object.keys(JSON.parse(first)), [
    "pid",
    "exe",
    "main_beat_ms",
    "ui_beat_ms",
  ]);
  assert.equal(JSON.parse(first).exe, "pelk");
  await waitFor(
    "a rewrite",
    () => readFileSync(runtimePath(client), "utf8") !== first,
    5000,
  );
  assert.ok(!existsSync(join(client.dataDir, "runtime.tmp")));
});

test("diagnostics commands journal, read back, save and hand out the intent", async () => {
  const home = tempDir("pelk-home-");
  const client = await started({
    env: { HOME: home, XDG_CONFIG_HOME: join(home, ".config") },
  });
  const page = await client.page("main");

  const events = Array.from({ length: 301 }, (_, i) => ({
    t: i,
    kind: "test.event",
    data: {},
  }));
  await page.evaluate(
    invoke("ui_heartbeat", JSON.stringify({ visible: true, events })),
  );
  const ui = client
    .journal()
    .filter((r) => r.src === "ui" && r.e.kind === "test.event");
  assert.equal(ui.length, 300);
  assert.deepEqual(ui[0], {
    e: { data: {}, kind: "test.event", t: 0 },
    src: "ui",
  });

  const journal = await page.evaluate(invoke("read_journal"));
  assert.match(
    journal,
    /^\{"data":\{"pid":\d+,"version":"0\.22\.1"\},"kind":"shell\.start"/,
  );
  assert.ok(journal.endsWith("\n"));

  const saved = await page.evaluate(
    invoke(
      "save_diagnostics",
      "new Uint8Array([80, 75, 5, 6])",
      '{ headers: { "x-file-name": "../../report.zip" } }',
    ),
  );
  assert.equal(saved, join(home, "Downloads", "report.zip"));
  assert.deepEqual([...readFileSync(saved)], [80, 75, 5, 6]);
  assert.deepEqual(
    await page.evaluate(invoke("save_diagnostics", '{"name":"x.zip"}')),
    {
      error: "ожидался архив в теле запроса",
    },
  );

  assert.equal(await page.evaluate(invoke("take_startup_intent")), null);
});

test("a second start hands over to the running copy and ends", async () => {
  const first = await started();
  await first.page("main");
  const second = new Client({ localAppData: first.localAppData });
  await second.start();
  const { code } = await second.exited;
  assert.equal(code, 0);
  await waitFor("the second launch", () =>
    kinds(first).includes("shell.second-launch"),
  );
  const launch = first.journal().find((r) => r.kind === "shell.second-launch");
  assert.equal(typeof launch.data.uiAlive, "boolean");
  assert.equal(first.process.exitCode, null);
});

test("without a tray host the client journals it and runs on", async () => {
  const client = await started();
  await client.page("main");
  const failed = client.journal().find((r) => r.kind === "tray.failed");
  assert.ok(failed, "tray.failed journaled");
  assert.equal(typeof failed.data.error, "string");
});

test("under a tray host the tray is built", async () => {
  const display = await startDisplay();
  const host = spawn("trayer", ["--edge", "top", "--align", "right"], {
    env: { ...process.env, DISPLAY: display.name },
    stdio: "ignore",
  });
  try {
    await sleep(1500);
    const client = await started({ display: display.name });
    await client.page("main");
    await sleep(500);
    assert.ok(
      !kinds(client).includes("tray.failed"),
      JSON.stringify(client.journal()),
    );
    await client.stop();
  } finally {
    host.kill();
    display.stop();
  }
});

test("the main-thread stall hook answers a wait that is not a whole number of milliseconds with an error", async () => {
  const client = await started();
  const page = await client.page("main");
  for (const ms of ['"5"', "1.5", "-1", "null"])
    assert.deepEqual(
      await page.evaluate(invoke("test_block_main_thread", `{"ms":${ms}}`)),
      { error: "ms: ожидалось целое неотрицательное число" },
      ms,
    );
  assert.equal(
    await page.evaluate(invoke("test_block_main_thread", '{"ms":0}')),
    null,
  );
  assert.equal(client.process.exitCode, null);
});

// The long waits run side by side: about 90 s in all.
describe("hangs", { concurrency: true }, () => {
  test("a frozen page is marked hung and its window replaced", async () => {
    const client = await started();
    const page = await client.page("main");
    await page.evaluate(invoke("ui_heartbeat", '{"visible":true,"events":[]}'));
    page.fire("for (;;) {}");
    await waitFor("ui.hang", () => kinds(client).includes("ui.hang"), 40000);
    await waitFor(
      "the replacement",
      () => kinds(client).includes("window.recreate"),
      40000,
    );
    const [hang] = client.journal().filter((r) => r.kind === "ui.hang");
    assert.ok(hang.data.silentSec >= 20 && hang.data.visible === true);
    const recreate = client.journal().find((r) => r.kind === "window.recreate");
    assert.deepEqual(recreate.data, { intent: "hang-recovered" });
    assert.ok(
      kinds(client).indexOf("ui.hang.restart") <
        kinds(client).indexOf("window.recreate"),
    );
    const fresh = await client.page("main");
    assert.equal(await fresh.evaluate("window.__PELK__.window.label"), "main");
    assert.equal(client.process.exitCode, null);
  });

  test("a main thread silent for 90 s ends the process with code 3", async () => {
    const client = await started();
    const page = await client.page("main");
    await waitFor("runtime.json", () => existsSync(runtimePath(client)));
    page.fire(invoke("test_block_main_thread", '{"ms":120000}'));
    const { code } = await client.exited;
    assert.equal(code, 3);
    const last = client.journal().at(-1);
    assert.equal(last.kind, "shell.main-hang.exit");
    assert.ok(last.data.silentSec >= 90);
    assert.ok(!kinds(client).includes("shell.exit"));
    assert.ok(
      existsSync(runtimePath(client)),
      "the heartbeat file stays for the next start",
    );
  });
});
