import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { startVoiceStack } from "../voiceStack.mjs";
import {
  clientPool,
  loginPageAt,
  signInThroughForm,
  waitFor,
} from "./harness.mjs";
import { startDisplay } from "./display.mjs";
import { privateSessionBus, startTrayHost } from "./sessionBus.mjs";

// The tray as the desktop shows it: a private session bus holds the project's stand-in for
// the desktop's tray host (a StatusNotifier watcher), which reads the client's tray item
// over the bus, its tooltip and its menu, and clicks the menu's items.

const clients = clientPool();
let display;
let stack;
let bus;
let tray;

before(async () => {
  display = await startDisplay();
  stack = await startVoiceStack({ mediaServers: 0 });
  bus = await privateSessionBus();
  tray = await startTrayHost(bus);
});

after(() => {
  stack?.stop();
  display?.stop();
});

const SEPARATOR = "—";
const LIVE = {
  tooltip: "pelk",
  menu: [
    "Открыть pelk",
    "Сообщить о проблеме",
    "Перезапустить окно",
    SEPARATOR,
    "Выйти",
  ],
};
const HUNG = {
  tooltip: "pelk не отвечает",
  menu: [
    "Открыть pelk",
    "pelk не отвечает — перезапустить и сообщить",
    "Перезапустить окно",
    SEPARATOR,
    "Выйти",
  ],
};

/** What the tray shows: its tooltip and its menu's texts, a separator as a dash. */
async function shown() {
  const { item, tooltip, menu } = await tray.ask("state");
  if (!item || !menu?.length) return null;
  return {
    tooltip,
    menu: menu.map((m) => (m.type === "separator" ? SEPARATOR : m.label)),
  };
}

const showing = (what, expected) =>
  waitFor(
    what,
    async () => {
      const now = await shown();
      try {
        assert.deepEqual(now, expected);
        return true;
      } catch {
        return false;
      }
    },
    40_000,
  );

const click = async (label) =>
  assert.deepEqual(await tray.ask(`click ${label}`), { clicked: label });

const kinds = (client) => client.journal().map((r) => r.kind);
const uiEvents = (client, kind) =>
  client.journal().filter((r) => r.src === "ui" && r.e.kind === kind);

/**
 * Keeps the page's script busy for `ms`: no heartbeat reaches the shell meanwhile, and the
 * beats go on once it ends.
 */
const busyFor = (page, ms) =>
  page.fire(`for (const t = Date.now(); Date.now() - t < ${ms}; ) {}`);

test("the tray says when the page hangs and stops saying it when the page beats again; its report item reaches the page, and its restart of a hung page hands the new page the intent", async () => {
  const client = await clients.started({
    display: display.name,
    env: { DBUS_SESSION_BUS_ADDRESS: bus },
  });
  const page = await loginPageAt(client, stack.serviceUrl);
  await signInThroughForm(page, "alice@pelk.test", "alice-pass-1");
  await waitFor("the workspace", () =>
    page.evaluate("!!document.querySelector('.voice-card-name')"),
  );
  await showing("the tray's item as it starts", LIVE);

  // Silent for 20 s, the page is marked hung; well before 45 s it beats again.
  busyFor(page, 27_000);
  await showing("the hang in the tray", HUNG);
  await waitFor(
    "the page's recovery",
    () => kinds(client).includes("ui.recovered"),
    40_000,
  );
  await showing("the tray after the recovery", LIVE);
  assert.ok(!kinds(client).includes("window.recreate"));

  // On a live page the report item brings the report dialog up in the same page.
  await click("Сообщить о проблеме");
  await waitFor("the report dialog", () =>
    page.evaluate(
      `[...document.querySelectorAll('[role="dialog"]')].some((d) => d.textContent.includes("Сообщить о проблеме"))`,
    ),
  );
  assert.deepEqual(
    client.journal().findLast((r) => r.kind === "tray.menu").data,
    { item: "report", uiAlive: true },
  );
  page.close();

  // A hung page is replaced by the restart item, and the new page takes the intent.
  (await client.page("main")).fire("for (;;) {}");
  await showing("the second hang in the tray", HUNG);
  await click("Перезапустить окно");
  await waitFor("the replacement", () =>
    kinds(client).includes("window.recreate"),
  );
  const journal = client.journal();
  assert.deepEqual(journal.findLast((r) => r.kind === "tray.menu").data, {
    item: "restart",
    uiAlive: false,
  });
  assert.deepEqual(journal.find((r) => r.kind === "window.recreate").data, {
    intent: "hang-recovered",
  });
  assert.ok(!kinds(client).includes("ui.hang.restart"));
  const [taken] = await waitFor(
    "the new page's intent",
    () =>
      uiEvents(client, "app.intent").length && uiEvents(client, "app.intent"),
    40_000,
  );
  assert.deepEqual(taken.e.data, { intent: "hang-recovered" });
  await showing("the tray with the new page", LIVE);
});
