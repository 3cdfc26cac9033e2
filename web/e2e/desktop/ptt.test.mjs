import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { once } from "node:events";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { clientPool, sleep, waitFor } from "./harness.mjs";
import { startDisplay } from "./display.mjs";
import { serveTestPage } from "./testPageServer.mjs";
import { focusOtherWindow, x } from "./xtools.mjs";

// Push-to-talk while another program has the keyboard focus: the shell watches the key and
// the page switches the microphone. No media server runs here, so the product page shows
// the press in its journal, and the engine over a fake room shows the microphone itself.

const here = import.meta.dirname;
const COMBINATION = "Ctrl+Shift+KeyP";

const clients = clientPool();
let display;
let service;

before(async () => {
  display = await startDisplay();
});

after(() => {
  service?.kill("SIGTERM");
  display?.stop();
});

const startClient = () => clients.started({ display: display.name });

/** The development service on a free loopback port; resolves to its address. */
async function startService() {
  service = spawn(
    process.execPath,
    [join(here, "../../../dev/service/main.mjs"), "--port", "0"],
    { stdio: ["ignore", "pipe", "inherit"] },
  );
  for (;;) {
    const [chunk] = await once(service.stdout, "data");
    const address = /on (http:\/\/\S+)/.exec(String(chunk));
    if (address) return address[1];
  }
}

async function signIn(base, email, password) {
  const response = await fetch(`${base}/api/auth/login`, {
    method: "POST",
    headers: {
      "Content-Type": "application/json",
      "X-Client-Version": "0.22.1",
    },
    body: JSON.stringify({ email, password }),
  });
  assert.equal(response.status, 200);
  return (await response.json()).token;
}

const store = (page, storage) =>
  page.evaluate(
    `(Object.entries(${JSON.stringify(storage)}).forEach(([k, v]) => localStorage.setItem(k, v)), true)`,
  );

// The combination goes down and up in the program that has the focus, never in pelk.
async function holdCombination(other, whileHeld) {
  await x(display.name, "xdotool", "keydown", "ctrl+shift+p");
  assert.equal(await x(display.name, "xdotool", "getwindowfocus"), other.id);
  await whileHeld();
  await x(display.name, "xdotool", "keyup", "p");
}

const pageEvents = (client, kind) =>
  client
    .journal()
    .filter((record) => record.src === "ui" && record.e?.kind === kind)
    .map((record) => record.e.data);

test("the signed-in product page registers push-to-talk with the shell and hears it over another program", async () => {
  const base = await startService();
  const token = await signIn(base, "alice@pelk.test", "alice-pass-1");
  const client = await startClient();
  const first = await client.page("main");
  // The login page stores its empty session once it is up; only then is ours written.
  await waitFor("the login screen", () =>
    first.evaluate("!!document.querySelector('.auth-card')"),
  );
  await sleep(300);
  await store(first, {
    "pelk:api-base": base,
    "pelk:mic-setup": "done",
    "ramb-lora:session": JSON.stringify({ apiBase: base, token }),
    "ramb-lora:input-mode": "ptt",
    "ramb-lora:ptt-key": COMBINATION,
  });
  first.fire("location.reload()");
  first.close();
  const page = await client.page("main");
  await waitFor("the signed-in view", () =>
    page.evaluate("!!document.querySelector('.workspace')"),
  );
  // The page's journal reaches the shell's with its heartbeat.
  const [bind] = await waitFor("the registration", () => {
    const binds = pageEvents(client, "hotkey.bind");
    return binds.length > 0 && binds;
  });
  assert.equal(bind.bindings.ptt, COMBINATION);
  assert.deepEqual(bind.global, ["ptt", "ready", "notReady"]);

  const other = await focusOtherWindow(display.name);
  try {
    await holdCombination(other, () =>
      waitFor("the press in the page", () =>
        pageEvents(client, "hotkey.ptt").some((data) => data.active),
      ),
    );
    await waitFor("the release in the page", () =>
      pageEvents(client, "hotkey.ptt").some((data) => !data.active),
    );
    assert.deepEqual(pageEvents(client, "hotkey.ptt"), [
      { active: true },
      { active: false },
    ]);
  } finally {
    await x(display.name, "xdotool", "keyup", "ctrl+shift");
    other.close();
    page.close();
    await client.stop();
  }
});

test("in push-to-talk mode the combination switches the microphone on and off while another program has the focus", async () => {
  const module = await serveTestPage("pttPage");
  const client = await startClient();
  try {
    const page = await client.page("main");
    await page.allowTestModules();
    await store(page, {
      "ramb-lora:input-mode": "ptt",
      "ramb-lora:ptt-key": COMBINATION,
    });
    assert.equal(
      await page.evaluate(
        `import(${JSON.stringify(module.url)}).then((m) => m.start()).then((voice) => (window.pelkPtt = voice, true))`,
      ),
      true,
    );
    await waitFor("the shell to take the key", () =>
      page.evaluate("window.pelkPtt.state().pttGlobal"),
    );
    assert.equal(await page.evaluate("window.pelkPtt.mic()"), false);

    const other = await focusOtherWindow(display.name);
    try {
      for (let round = 0; round < 2; round++) {
        await holdCombination(other, async () => {
          await waitFor("the microphone on", () =>
            page.evaluate("window.pelkPtt.mic()"),
          );
          assert.equal(
            await page.evaluate("window.pelkPtt.state().pttActive"),
            true,
          );
        });
        await waitFor("the microphone off", () =>
          page.evaluate("!window.pelkPtt.mic()"),
        );
      }
    } finally {
      await x(display.name, "xdotool", "keyup", "ctrl+shift");
      other.close();
    }
  } finally {
    module.close();
  }
});
