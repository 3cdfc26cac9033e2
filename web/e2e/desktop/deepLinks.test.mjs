// Links of the client's scheme: the registration with the system, a first
// start with a link, a second start that hands its link to the running copy,
// and what a stranger on the single-instance socket cannot do.
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import {
  chmodSync,
  existsSync,
  readFileSync,
  realpathSync,
  rmSync,
  writeFileSync,
} from "node:fs";
import { createConnection } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, test } from "node:test";
import { binary, identifier, sleep, tempDir, waitFor } from "./harness.mjs";
import { onOwnDisplay } from "./ownDisplay.mjs";
import { focusOtherWindow, x } from "./xtools.mjs";
import { mainWindowTitle, stackingOrder, windowId } from "./windows.mjs";

const link = "pelk://invite/AbCd1234";

// Stand-ins for the desktop helpers that write down how they were called:
// one JSON array a line, the program's name first.
const bin = tempDir("pelk-xdg-bin-");
const helperLog = join(bin, "calls.log");
for (const program of ["xdg-mime", "update-desktop-database"]) {
  writeFileSync(
    join(bin, program),
    `#!/usr/bin/env node\nrequire("fs").appendFileSync(${JSON.stringify(helperLog)}, JSON.stringify([${JSON.stringify(program)}, ...process.argv.slice(2)]) + "\\n");\n`,
  );
  chmodSync(join(bin, program), 0o755);
}
const env = { PATH: `${bin}:${process.env.PATH}` };

const own = onOwnDisplay({ env });
after(() => rmSync(bin, { recursive: true, force: true }));

const started = (args = []) => own.started({ args });

const invoke = (page, name, args = {}) =>
  page.evaluate(
    `window.__PELK__.invoke(${JSON.stringify(name)}, ${JSON.stringify(args)})`,
  );

// Collects the "deep-link" events a page receives in window.deepLinks.
const collectDeepLinks = (page) =>
  page.evaluate(
    "(window.deepLinks = [], window.__PELK__.listen('deep-link', (e) => window.deepLinks.push(e.payload))).then(() => true)",
  );

const secondLaunches = (client) =>
  client.journal().filter((r) => r.kind === "shell.second-launch").length;

// Starts the program again with args beside the running copy and waits until
// that copy has taken the hand-over.
async function secondStart(first, args) {
  const before = secondLaunches(first);
  const second = await own.started({ localAppData: first.localAppData, args });
  assert.equal((await second.exited).code, 0);
  await waitFor("the hand-over", () => secondLaunches(first) > before);
}

test("a first start with a link holds it for the page in serialized form", async () => {
  const cases = [
    // [arguments, what launch_deep_links answers]
    [[], []],
    [["PELK://invite/AbCd1234"], [link]],
    [[link, link], []],
    [["https://pelk.example/?invite=AbCd1234"], []],
  ];
  for (const [args, held] of cases) {
    const client = await started(args);
    const page = await client.page("main");
    assert.deepEqual(
      await invoke(page, "launch_deep_links"),
      held,
      args.join(" "),
    );
    await client.stop();
  }
});

test("the scheme is registered for the user with a hidden desktop entry made its default", async () => {
  rmSync(helperLog, { force: true });
  const client = await started();
  await client.page("main");
  const folder = join(client.xdgDataHome, "applications");
  const file = join(folder, `${identifier}.desktop`);
  const helperCalls = () =>
    existsSync(helperLog)
      ? readFileSync(helperLog, "utf8")
          .split("\n")
          .filter(Boolean)
          .map((line) => JSON.parse(line))
      : [];
  // The two helpers run one after the other; a busy machine can leave the second for later.
  await waitFor(
    "both registration helpers' calls",
    () => helperCalls().length >= 2,
  );
  assert.equal(
    readFileSync(file, "utf8"),
    [
      "[Desktop Entry]",
      "Type=Application",
      "Name=pelk",
      `Exec="${realpathSync(binary)}" %u`,
      "MimeType=x-scheme-handler/pelk;",
      "NoDisplay=true",
      "Terminal=false",
      "",
    ].join("\n"),
  );
  assert.deepEqual(helperCalls(), [
    ["xdg-mime", "default", `${identifier}.desktop`, "x-scheme-handler/pelk"],
    ["update-desktop-database", folder],
  ]);
  assert.ok(!existsSync(`${file}.tmp`));
  await client.stop();
});

test("a second start with one link brings the main window forward and hands the link to its page only", async () => {
  const first = await started();
  const main = await first.page("main");
  await collectDeepLinks(main);
  assert.equal(await invoke(main, "set_overlay", { show: true }), null);
  const overlay = await first.page("overlay");
  await collectDeepLinks(overlay);

  const other = await focusOtherWindow(own.display.name);
  try {
    assert.equal(await main.evaluate("document.hasFocus()"), false);
    await x(own.display.name, "xdotool", "windowraise", other.id);
    await secondStart(first, ["PELK://invite/AbCd1234"]);
    await waitFor("the deep-link event", () =>
      main.evaluate("window.deepLinks.length === 1"),
    );
    assert.deepEqual(await main.evaluate("window.deepLinks"), [[link]]);
    // Without a window manager the X server keeps the focus where the other
    // program took it later than the client's last event; what shows is the
    // main window raised above that program.
    const mainId = Number(
      await windowId(own.display.name, first, mainWindowTitle),
    );
    await waitFor("the main window in front", async () => {
      const order = await stackingOrder(own.display.name);
      return order.indexOf(mainId) < order.indexOf(Number(other.id));
    });
    // The link is also what the running copy holds now.
    assert.deepEqual(await invoke(main, "launch_deep_links"), [link]);
    assert.deepEqual(await overlay.evaluate("window.deepLinks"), []);
  } finally {
    other.close();
  }
});

test("a second start without exactly one link of the scheme hands nothing to the page", async () => {
  const first = await started();
  const main = await first.page("main");
  await collectDeepLinks(main);
  const cases = [
    [],
    [link, "pelk://user/vera"],
    ["https://pelk.example/?invite=AbCd1234"],
    ["invite/AbCd1234"],
  ];
  for (const args of cases) {
    await secondStart(first, args);
    await sleep(300);
    assert.deepEqual(
      await main.evaluate("window.deepLinks"),
      [],
      args.join(" "),
    );
  }
  assert.deepEqual(await invoke(main, "launch_deep_links"), []);
});

// The running copy's socket, named as the single-instance facility names it.
function instanceSocket(client) {
  const digest = createHash("sha256")
    .update(client.localAppData)
    .digest("hex")
    .slice(0, 16);
  return join(tmpdir(), `${identifier}-${digest}`);
}

function sendToInstance(client, line) {
  return new Promise((resolve, reject) => {
    const socket = createConnection(instanceSocket(client));
    let answer = "";
    socket.on("data", (chunk) => (answer += chunk));
    socket.on("close", () => resolve(answer));
    socket.on("error", reject);
    socket.write(line + "\n");
  });
}

test("messages of the wrong shape on the single-instance socket leave the client running", async () => {
  const client = await started();
  const main = await client.page("main");
  await collectDeepLinks(main);
  const messages = [
    '{"cwd":5}',
    `{"args":["pelk", ${JSON.stringify(link)}],"cwd":5}`,
    '{"args":"pelk","cwd":"/"}',
    '{"args":[1,{"a":1},null],"cwd":null}',
    "[1,2]",
    "not json",
  ];
  for (const message of messages) {
    assert.equal(await sendToInstance(client, message), "ok\n", message);
  }
  await sleep(300);
  assert.equal(client.process.exitCode, null);
  assert.deepEqual(await invoke(main, "launch_deep_links"), [link]);
  assert.deepEqual(await main.evaluate("window.deepLinks"), [[link]]);
  // The two messages with a list of arguments count as second starts.
  assert.equal(secondLaunches(client), 2);
});
