import assert from "node:assert/strict";
import {
  chmodSync,
  existsSync,
  readFileSync,
  rmSync,
  writeFileSync,
} from "node:fs";
import { join } from "node:path";
import { spawn } from "node:child_process";
import { after, before, test } from "node:test";
import { Client, sleep, tempDir, waitFor } from "./harness.mjs";
import { startDisplay } from "./display.mjs";
import { x } from "./xtools.mjs";

// A stand-in for the system's URL handler that writes down its arguments:
// the count, then one argument a line.
const bin = tempDir("pelk-bin-");
const opened = join(bin, "opened.log");
writeFileSync(
  join(bin, "xdg-open"),
  `#!/bin/sh\nprintf '%s\\n' "$#" "$@" >> '${opened}'\n`,
);
chmodSync(join(bin, "xdg-open"), 0o755);

let display;
const clients = [];
before(async () => {
  display = await startDisplay();
});
after(async () => {
  for (const client of clients) {
    await client.stop();
    client.cleanup();
  }
  display?.stop();
  rmSync(bin, { recursive: true, force: true });
});

async function mainPage(env) {
  const client = new Client({ display: display.name, env });
  clients.push(client);
  await client.start();
  return client.page("main");
}

const invoke = (page, name, args = {}) =>
  page.evaluate(
    `window.__PELK__.invoke(${JSON.stringify(name)}, ${JSON.stringify(args)})`,
  );

// The argument lists the handler was started with since the last call.
async function handlerCalls(expected) {
  if (expected > 0) {
    await waitFor("the URL handler", () => existsSync(opened), 5000);
  }
  await sleep(200);
  if (!existsSync(opened)) return [];
  const lines = readFileSync(opened, "utf8").split("\n");
  rmSync(opened);
  const calls = [];
  for (let i = 0; i < lines.length - 1;) {
    const count = Number(lines[i]);
    calls.push(lines.slice(i + 1, i + 1 + count));
    i += 1 + count;
  }
  return calls;
}

const badLink = { error: "неверная ссылка" };
const webOnly = { error: "открываем только ссылки http и https" };
const steamOnly = { error: "разрешена только страница входа Steam" };
const badSteamId = { error: "неверный SteamID" };
const steamLogin = "https://steamcommunity.com/openid/login?";

test("link commands hand exactly the checked link to the system's URL handler", async () => {
  const page = await mainPage({ PATH: `${bin}:${process.env.PATH}` });
  const cases = [
    // [command, args, answer, the handler's argument or null]
    [
      "open_link",
      { url: "HTTPS://Example.COM/a b?q=1;x=$(id)#top" },
      null,
      "https://example.com/a%20b?q=1;x=$(id)#top",
    ],
    [
      "open_link",
      { url: "http://пример.рф" },
      null,
      "http://xn--e1afmkfd.xn--p1ai/",
    ],
    ["open_link", { url: "example.com" }, badLink, null],
    ["open_link", { url: "javascript:alert(1)" }, webOnly, null],
    ["open_link", { url: "file:///etc/passwd" }, webOnly, null],
    [
      "open_link",
      { url: `https://example.com/${"a".repeat(2029)}` },
      webOnly,
      null,
    ],
    [
      "open_steam_login",
      { url: `${steamLogin}openid.mode=checkid_setup&x='y'` },
      null,
      `${steamLogin}openid.mode=checkid_setup&x='y'`,
    ],
    ["open_steam_login", { url: `${steamLogin}a b` }, steamOnly, null],
    ["open_steam_login", { url: `${steamLogin}a\u00a0b` }, steamOnly, null],
    ["open_steam_login", { url: `${steamLogin}"--x` }, steamOnly, null],
    [
      "open_steam_login",
      { url: "https://steamcommunity.com/OpenID/login?x" },
      steamOnly,
      null,
    ],
    [
      "open_steam_profile",
      { steamId: "76561198000000001" },
      null,
      "https://steamcommunity.com/profiles/76561198000000001",
    ],
    ["open_steam_profile", { steamId: "1".repeat(21) }, badSteamId, null],
    ["open_steam_profile", { steamId: "+7656" }, badSteamId, null],
    ["open_steam_profile", { steamId: "" }, badSteamId, null],
    [
      "open_store_page",
      {},
      null,
      "ms-windows-store://pdp/?productid=9PELKDESKTOP",
    ],
  ];
  for (const [name, args, answer, argument] of cases) {
    const label = `${name} ${JSON.stringify(args).slice(0, 80)}`;
    assert.deepEqual(await invoke(page, name, args), answer, label);
    assert.deepEqual(
      await handlerCalls(argument ? 1 : 0),
      argument ? [[argument]] : [],
      label,
    );
  }
});

test("a missing URL handler is reported with the system's reason", async () => {
  const page = await mainPage({ PATH: tempDir("pelk-empty-path-") });
  const failed = {
    error: "не удалось открыть браузер: No such file or directory (os error 2)",
  };
  assert.deepEqual(
    await invoke(page, "open_link", { url: "https://example.com/" }),
    failed,
  );
  assert.deepEqual(
    await invoke(page, "open_steam_profile", { steamId: "1" }),
    failed,
  );
  assert.deepEqual(await invoke(page, "open_store_page"), {
    error: "не удалось открыть Microsoft Store",
  });
});

test("system commands: idle time, update channel, launch links, notification", async () => {
  const bus = spawn(
    "dbus-daemon",
    ["--session", "--nofork", "--print-address"],
    {
      stdio: ["ignore", "pipe", "ignore"],
    },
  );
  after(() => bus.kill());
  const address = await new Promise((resolve) =>
    bus.stdout.once("data", (d) => resolve(String(d).trim())),
  );
  const page = await mainPage({ DBUS_SESSION_BUS_ADDRESS: address });
  await sleep(2500);
  const idle = await invoke(page, "idle_seconds");
  assert.ok(Number.isInteger(idle) && idle >= 2, `idle ${idle}`);
  await x(display.name, "xdotool", "mousemove", "10", "10", "key", "shift");
  assert.equal(await invoke(page, "idle_seconds"), 0);

  assert.equal(await invoke(page, "update_channel"), "self");
  assert.deepEqual(await invoke(page, "launch_deep_links"), []);
  // A session bus without a notification service: the bus's own text.
  const shown = await invoke(page, "notify", { title: "Т", body: "текст" });
  assert.deepEqual(shown, {
    error:
      "The name org.freedesktop.Notifications was not provided by any .service files",
  });
});
