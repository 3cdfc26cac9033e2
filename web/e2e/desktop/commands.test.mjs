import assert from "node:assert/strict";
import { test } from "node:test";
import { sleep, clientPool } from "./harness.mjs";

const { started } = clientPool();

const invoke = (name, args) =>
  `window.__PELK__.invoke(${JSON.stringify(name)}, ${args ?? "{}"})`;

test("every kind of bad call gets its own error text", async () => {
  const client = await started();
  const page = await client.page("main");
  const cases = [
    ["Exit_app", "{}", "Command Exit_app not found"],
    ["exit_app2", "{}", "Command exit_app2 not found"],
    ["notify", '{"title":"x"}', "command notify missing required key body"],
    [
      "set_overlay",
      '{"show":"yes"}',
      'invalid args `show` for command `set_overlay`: invalid type: string "yes", expected a boolean',
    ],
    [
      "ui_heartbeat",
      '{"visible":true,"events":{}}',
      "invalid args `events` for command `ui_heartbeat`: invalid type: map, expected a sequence",
    ],
    [
      "open_link",
      "new Uint8Array([1, 2, 3])",
      "invalid args `url` for command `open_link`: command open_link expected a value for key url but the IPC call used a bytes payload",
    ],
    [
      "check_update",
      '{"apiBases":["https://a.example", 1]}',
      "invalid args `apiBases` for command `check_update`: invalid type: integer `1`, expected a string",
    ],
  ];
  for (const [name, args, expected] of cases) {
    assert.deepEqual(
      await page.evaluate(invoke(name, args)),
      { error: expected },
      name,
    );
  }
  // The shell is still there and answering.
  assert.equal(await page.evaluate("window.__PELK__.app.version()"), "0.22.1");
});

test("the overlay opens once, closes on its own and leaves the client running", async () => {
  const client = await started();
  const main = await client.page("main");
  await main.evaluate(
    "window.__PELK__.listen('app-close-requested', () => { window.closeAsked = true; }).then(() => true)",
  );
  assert.equal(
    await main.evaluate(invoke("set_overlay", '{"show":true}')),
    null,
  );
  assert.equal(
    await main.evaluate(invoke("set_overlay", '{"show":true}')),
    null,
  );
  const overlay = await client.page("overlay");
  assert.deepEqual(
    await overlay.evaluate("[innerWidth, innerHeight]"),
    [260, 240],
  );
  // The overlay may not resize or decorate itself through framework commands.
  assert.deepEqual(
    await overlay.evaluate(invoke("plugin:window|set_size", '{"width":900}')),
    { error: "plugin:window|set_size not allowed on window overlay" },
  );
  overlay.fire("window.__PELK__.window.close()");
  await sleep(1000);
  assert.equal(await main.evaluate("window.closeAsked === true"), false);
  assert.equal(
    await main.evaluate(invoke("set_overlay", '{"show":false}')),
    null,
  );
  assert.equal(client.process.exitCode, null);
});

function kinds(client) {
  return client.journal().map((r) => r.kind);
}

test("closing the main window with a page that answers ends the process cleanly", async () => {
  const client = await started();
  const page = await client.page("main");
  await page.evaluate(`(localStorage.setItem("pelk:test", "kept"),
    window.__PELK__.listen("app-close-requested", () => ${invoke("exit_app")}).then(() => true))`);
  page.fire("window.__PELK__.window.close()");
  const { code } = await client.exited;
  assert.equal(code, 0);
  assert.deepEqual(kinds(client).slice(-2), ["shell.exit", "shell.exit"]);

  // The page's storage was written out before the process ended.
  const again = await started({ localAppData: client.localAppData });
  const next = await again.page("main");
  assert.equal(
    await next.evaluate('localStorage.getItem("pelk:test")'),
    "kept",
  );
});

// A page stuck in a loop cannot answer "app-close-requested".
const freeze = "for (;;) {}";

/**
 * The page journals the moment it asks for the close, by its clock, which is the shell's:
 * the wait is then measured between two journal stamps, not by a test runner that a loaded
 * machine may hold up.
 */
const markCloseAsked = (page) =>
  page.evaluate(
    invoke(
      "ui_heartbeat",
      '{ visible: true, events: [{ t: Date.now(), kind: "test.close-asked", data: {} }] }',
    ),
  );
const closeAskedAt = (client) =>
  client.journal().find((r) => r.e?.kind === "test.close-asked").e.t;
const firstExitAt = (client) =>
  client.journal().find((r) => r.kind === "shell.exit").t;

test("a page that never answers the close request is outlived by the 2.5 s grace", async () => {
  const client = await started();
  const page = await client.page("main");
  await markCloseAsked(page);
  page.fire(`window.__PELK__.window.close(); ${freeze}`);
  const { code } = await client.exited;
  assert.equal(code, 0);
  assert.deepEqual(kinds(client).slice(-2), ["shell.exit", "shell.exit"]);
  const waited = firstExitAt(client) - closeAskedAt(client);
  assert.ok(waited >= 2400, `ended ${waited} ms after the request`);
});

test("a second close within the grace period does not extend it", async () => {
  const client = await started();
  const page = await client.page("main");
  await markCloseAsked(page);
  // The second request comes at least 2 s after the first one.
  page.fire(`window.__PELK__.window.close();
    for (const t = Date.now(); Date.now() - t < 2000; ) {}
    window.__PELK__.window.close();
    ${freeze}`);
  await client.exited;
  const waited = firstExitAt(client) - closeAskedAt(client);
  // The first request's grace ends it; had the second one started the wait anew, the
  // end would come 2.5 s after it, at 4.5 s or later.
  assert.ok(
    waited >= 2400 && waited < 4500,
    `ended ${waited} ms after the first request`,
  );
});
