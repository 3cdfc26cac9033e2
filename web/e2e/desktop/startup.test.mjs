import assert from "node:assert/strict";
import {
  copyFileSync,
  existsSync,
  mkdirSync,
  readFileSync,
  writeFileSync,
} from "node:fs";
import { spawn } from "node:child_process";
import { join } from "node:path";
import { test } from "node:test";
import { Client, sleep, tempDir, waitFor, clientPool } from "./harness.mjs";

const { started, track } = clientPool();

test("the client starts, journals its start and shows the embedded page", async () => {
  const client = await started();
  const page = await client.page("main");

  const first = client.journal()[0];
  assert.equal(first.kind, "shell.start");
  assert.equal(first.src, "shell");
  assert.deepEqual(Object.keys(first.data), ["pid", "version"]);
  assert.equal(first.data.version, "0.22.1");
  assert.ok(Number.isInteger(first.data.pid) && first.data.pid > 1);
  assert.ok(Math.abs(first.t - Date.now()) < 60000);

  assert.match(await page.evaluate("document.body.innerText"), /pelk/);
  assert.equal(await page.evaluate("location.origin"), "app://localhost");

  // Same-origin fetch works through the page-side fill-in, with content types.
  const favicon = await page.evaluate(
    "fetch('/favicon.svg').then(async r => [r.status, r.headers.get('content-type'), (await r.text()).slice(0, 4)])",
  );
  assert.deepEqual(favicon, [200, "image/svg+xml", "<svg"]);
  // Unknown paths answer the entry page; "/admin" the console page.
  assert.match(
    await page.evaluate("fetch('/channels/42/unknown').then(r => r.text())"),
    /<div id="root">/,
  );
  assert.match(
    await page.evaluate("fetch('/admin').then(r => r.text())"),
    /admin-/,
  );

  // The page reaches the shell through the injected bridge.
  assert.deepEqual(
    await page.evaluate("window.__PELK__.invoke('no_such_command', {})"),
    {
      error: "Command no_such_command not found",
    },
  );
  assert.equal(await page.evaluate("window.__PELK__.app.version()"), "0.22.1");
  assert.deepEqual(
    await page.evaluate("window.__PELK__.invoke('plugin:window|maximize', {})"),
    {
      error: "plugin:window|maximize not allowed on window main",
    },
  );

  // Navigation away from the local origin is refused.
  await page.evaluate("(location.href = 'https://example.invalid/', null)");
  await sleep(500);
  assert.equal(await page.evaluate("location.origin"), "app://localhost");

  await page.screenshot(
    join(process.env.PELK_SCREENSHOTS ?? client.localAppData, "startup.png"),
  );
  page.close();
});

// The client gives the engine JavaScript flags of its own; a second --js-flags would make the
// engine drop the one given first, so the caller's must reach the page beside them.
test("JavaScript flags the caller gives reach the page beside the client's own", async () => {
  const client = await started({
    env: { QTWEBENGINE_CHROMIUM_FLAGS: "--disable-gpu --js-flags=--expose-gc" },
  });
  const page = await client.page("main");
  assert.equal(await page.evaluate("typeof gc"), "function");
  page.close();
});

function plantRuntime(client, record) {
  mkdirSync(client.dataDir, { recursive: true });
  writeFileSync(join(client.dataDir, "runtime.json"), JSON.stringify(record));
}

// The planted record is gone once the earlier-copy check ran. By the time the page shows on
// a busy machine the client may already have written a heartbeat of its own there.
function assertPlantedRecordGone(client, plantedPid) {
  const path = join(client.dataDir, "runtime.json");
  if (existsSync(path)) {
    assert.notEqual(JSON.parse(readFileSync(path, "utf8")).pid, plantedPid);
  }
}

function startDummy(t, name) {
  // A copy of sleep under the given name stands in for a hung earlier copy; it ends with the
  // test even when an assertion fails, or the file's run would wait for its sleep.
  const path = join(tempDir("pelk-dummy-"), name);
  copyFileSync("/bin/sleep", path);
  const child = spawn(path, ["600"], { stdio: "ignore" });
  t.after(() => child.kill("SIGKILL"));
  const exited = new Promise((r) =>
    child.on("exit", (code, signal) => r(signal)),
  );
  return { child, exited };
}

test("a hung earlier copy with a stale heartbeat is ended and journaled", async (t) => {
  const dummy = startDummy(t, "pelk");
  const client = new Client();
  plantRuntime(client, {
    pid: dummy.child.pid,
    exe: "pelk",
    main_beat_ms: Date.now() - 20000,
    ui_beat_ms: 0,
  });
  track(client);
  await client.start();
  await client.page("main");

  assert.equal(await dummy.exited, "SIGKILL");
  assertPlantedRecordGone(client, dummy.child.pid);
  const [start, killed] = client.journal();
  assert.equal(start.kind, "shell.start");
  assert.equal(killed.kind, "shell.previous-killed");
  assert.deepEqual(killed.data, {
    what: `предыдущая копия (pid ${dummy.child.pid}) не отвечала, закрыта: true`,
  });
});

test("a stale record naming another program ends nothing", async (t) => {
  const other = startDummy(t, "not-pelk");
  const client = new Client();
  plantRuntime(client, {
    pid: other.child.pid,
    exe: "pelk",
    main_beat_ms: 1,
    ui_beat_ms: 0,
  });
  track(client);
  await client.start();
  await client.page("main");

  assert.equal(other.child.exitCode, null);
  assert.equal(other.child.signalCode, null);
  // The record was stale, so it is gone; the earlier-copy check ran but ended nothing.
  assertPlantedRecordGone(client, other.child.pid);
  const killed = client
    .journal()
    .find((r) => r.kind === "shell.previous-killed");
  assert.match(killed.data.what, /закрыта: false$/);
});

test("a malformed heartbeat file is left alone", async () => {
  const client = new Client();
  mkdirSync(client.dataDir, { recursive: true });
  const text = '{"pid": 1, "exe": "pelk", "main_beat_ms": 1}';
  writeFileSync(join(client.dataDir, "runtime.json"), text);
  track(client);
  await client.start();
  await client.page("main");
  assert.equal(existsSync(join(client.dataDir, "runtime.json")), true);
  await waitFor("the journal", () => client.journal().length >= 1);
  assert.equal(client.journal()[0].kind, "shell.start");
  assert.ok(!client.journal().some((r) => r.kind === "shell.previous-killed"));
});
