import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { join } from "node:path";
import { after, test } from "node:test";
import { Client, freePort, sleep, waitFor, fillField } from "./harness.mjs";

// The real page inside the desktop shell: the bridge, the window chrome, sign-in against
// the development service, and the close flow through the page's close handler.

const here = import.meta.dirname;
const clients = [];
const services = [];
after(async () => {
  for (const client of clients) {
    await client.stop();
    client.cleanup();
  }
  for (const service of services) service.kill("SIGTERM");
});

async function startService() {
  const port = await freePort();
  const child = spawn(
    process.execPath,
    [join(here, "../../../dev/service/main.mjs"), "--port", String(port)],
    { stdio: ["ignore", "pipe", "inherit"] },
  );
  services.push(child);
  await new Promise((resolve) =>
    child.stdout.on(
      "data",
      (d) => String(d).includes("dev service on") && resolve(),
    ),
  );
  return `http://127.0.0.1:${port}`;
}

async function started() {
  const client = new Client();
  clients.push(client);
  await client.start();
  return client;
}

const click = (selector, text) => `(() => {
  const el = [...document.querySelectorAll(${JSON.stringify(selector)})]
    .find((e) => ${text === undefined ? "true" : `e.textContent.trim() === ${JSON.stringify(text)}`});
  el.click();
  return true;
})()`;

test("the page finds the desktop bridge, draws its own title bar and signs in", async () => {
  const base = await startService();
  const client = await started();
  const page = await client.page("main");

  await waitFor("the login screen", () =>
    page.evaluate(
      "document.querySelector('.auth-card h1')?.textContent === 'Вход'",
    ),
  );
  assert.equal(await page.evaluate("window.__PELK__.window.label"), "main");
  // The page's journal reaches the shell's one through the heartbeat.
  const start = await waitFor("the page's start in the shell's journal", () =>
    client.journal().find((r) => r.src === "ui" && r.e?.kind === "app.start"),
  );
  assert.equal(start.e.data.version, "0.22.1");
  assert.deepEqual(
    await page.evaluate(
      "[...document.querySelectorAll('.titlebar-button')].map((b) => b.getAttribute('aria-label'))",
    ),
    ["Свернуть", "Развернуть", "Закрыть"],
  );
  assert.equal(
    await page.evaluate(
      "document.querySelector('.titlebar').hasAttribute('data-drag-region')",
    ),
    true,
  );
  // The web version's pointer to the desktop build is not shown in the desktop build.
  assert.equal(
    await page.evaluate("document.querySelector('.app-strip')"),
    null,
  );
  // The native context menu is suppressed outside text.
  assert.equal(
    await page.evaluate(`(() => {
      const e = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
      document.querySelector(".auth-brand").dispatchEvent(e);
      return e.defaultPrevented;
    })()`),
    true,
  );

  await page.evaluate(
    "(document.querySelector('.titlebar-button[aria-label=\"Развернуть\"]').click(), true)",
  );
  // Without a window manager the window does not change size, so the button's label (which
  // follows resizes) stays; the shell's own state shows the press arrived.
  await waitFor("the maximized state", () =>
    page.evaluate("window.__PELK__.window.isMaximized()"),
  );

  await page.screenshot(
    join(
      process.env.PELK_SCREENSHOTS ?? client.localAppData,
      "desktop-login.png",
    ),
  );

  // Point the built page at this test's service (loopback only) and sign in.
  await page.evaluate(
    `(localStorage.setItem("pelk:api-base", ${JSON.stringify(base)}), location.reload(), true)`,
  );
  await sleep(500);
  const again = await client.page("main");
  await waitFor("the login screen after reload", () =>
    again.evaluate("!!document.querySelector('.auth-card')"),
  );
  await again.evaluate(fillField("Email", "alice@pelk.test"));
  await again.evaluate(fillField("Пароль", "alice-pass-1"));
  await again.evaluate(click("button.auth-submit"));
  await waitFor("the signed-in view", () =>
    again.evaluate(
      "!!document.querySelector('.workspace') && !!document.querySelector('.me-profile')?.getAttribute('aria-label')?.includes('Алиса')",
    ),
  );
  await again.screenshot(
    join(
      process.env.PELK_SCREENSHOTS ?? client.localAppData,
      "desktop-signed-in.png",
    ),
  );
  again.close();
});

test("the title bar's close button runs the close handler and the shell exits cleanly", async () => {
  const client = await started();
  const page = await client.page("main");
  await waitFor("the title bar", () =>
    page.evaluate("!!document.querySelector('.titlebar-button.is-close')"),
  );
  assert.match(
    await page.evaluate("localStorage.getItem('pelk:running')"),
    /"version":"0\.22\.1"/,
  );
  // The page's mark and the shell's exit are stamped by the same clock, away from the test runner.
  await page.evaluate(
    `window.__PELK__.invoke("ui_heartbeat", { visible: true, events: [{ t: Date.now(), kind: "test.close-pressed", data: {} }] })`,
  );
  await page.evaluate(click(".titlebar-button.is-close"));
  const { code } = await Promise.race([
    client.exited,
    sleep(15000).then(() => ({ code: "timeout" })),
  ]);
  assert.equal(code, 0);
  const journal = client.journal();
  const pressed = journal.find((r) => r.e?.kind === "test.close-pressed").e.t;
  const exited = journal.find((r) => r.kind === "shell.exit").t;
  // The page answered: the shell's own fallback would only exit 2.5 s after the request.
  assert.ok(
    exited - pressed < 2500,
    `exit came ${exited - pressed} ms after the press`,
  );
  assert.equal(journal.at(-1).kind, "shell.exit");
});
