import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { eventDraft } from "../eventDraft.mjs";
import { startVoiceStack } from "../voiceStack.mjs";
import {
  clientPool,
  loginPageAt,
  signInThroughForm,
  sleep,
  waitFor,
} from "./harness.mjs";
import { startDisplay } from "./display.mjs";
import { launch, privateSessionBus, standIn } from "./sessionBus.mjs";
import { mainWindowTitle, windowId } from "./windows.mjs";
import { focusOtherWindow, x } from "./xtools.mjs";

// Desktop notifications of the signed-in product page: while another program has the focus,
// the call into an event's voice channel reaches the desktop's notification service on the
// session bus. A private bus holds the project's stand-in for that service, which reads markup
// in the body, and dbus-monitor writes down what the client sends it.

const CHANNEL = "Рейд <A&B>";

const clients = clientPool();
let display;
let stack;
let bus;

before(async () => {
  display = await startDisplay();
  stack = await startVoiceStack({ mediaServers: 0 });
  bus = await privateSessionBus();
  await launch(standIn("pelk_notification_service"), [], {
    env: { DBUS_SESSION_BUS_ADDRESS: bus },
    marker: "ready",
  });
});

after(async () => {
  stack?.stop();
  display?.stop();
});

/** The service's API as one account: `call(method, path, body)` answers the parsed body. */
async function signedInApi(email, password) {
  const call = async (method, path, body, token) => {
    const response = await fetch(`${stack.serviceUrl}${path}`, {
      method,
      headers: {
        "X-Client-Version": "0.22.1",
        ...(body === undefined ? {} : { "Content-Type": "application/json" }),
        ...(token ? { Authorization: `Bearer ${token}` } : {}),
      },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    assert.ok(response.ok, `${method} ${path}: ${response.status}`);
    return response.status === 204 ? null : response.json();
  };
  const { token } = await call("POST", "/api/auth/login", { email, password });
  return (method, path, body) => call(method, path, body, token);
}

/**
 * Every Notify call dbus-monitor has seen so far, as its plain string arguments in order:
 * the application's name, the icon, the summary and the body.
 */
const notifyCalls = (monitor) =>
  monitor.output
    .split(/\n(?=\S)/)
    .filter((block) => /^method call .*member=Notify$/m.test(block))
    .map((block) =>
      [...block.matchAll(/^ {3}string "(.*)"$/gm)].map((m) => m[1]),
    );

/** An event in `channelId` whose call into voice goes out at the service's next tick. */
const soonEvent = (channelId, name) =>
  eventDraft(channelId, {
    name,
    starts_at: new Date(Date.now() + 5 * 60_000).toISOString(),
  });

test("the call into an event's voice channel is a desktop notification only while the window is away, its body escaped for a service that reads markup", async () => {
  const alice = await signedInApi("alice@pelk.test", "alice-pass-1");
  const [club] = await alice("GET", "/api/communities");
  const detail = await alice("GET", `/api/communities/${club.id}`);
  const general = detail.channels.find((c) => c.name === "Общий");
  await alice("PATCH", `/api/channels/${general.id}`, { name: CHANNEL });

  const monitor = await launch(
    "dbus-monitor",
    [
      "--address",
      bus,
      "type='method_call',interface='org.freedesktop.Notifications'",
    ],
    { marker: "NameLost" },
  );
  const client = await clients.started({
    display: display.name,
    env: { DBUS_SESSION_BUS_ADDRESS: bus },
  });
  const page = await loginPageAt(client, stack.serviceUrl);
  await signInThroughForm(page, "alice@pelk.test", "alice-pass-1");
  await waitFor("the renamed voice channel in the workspace", () =>
    page.evaluate(
      `[...document.querySelectorAll(".voice-card-name")].some((e) => e.textContent.includes(${JSON.stringify(CHANNEL)}))`,
    ),
  );
  const away = () => page.evaluate("document.hidden || !document.hasFocus()");
  /** Alice organises an event; the service calls her into its channel at once. */
  const gather = async (name) => {
    await alice(
      "POST",
      `/api/communities/${club.id}/events`,
      soonEvent(general.id, name),
    );
    await alice("POST", "/__control/events-tick");
    await waitFor(`the prompt of ${name}`, () =>
      page.evaluate(
        `!!document.querySelector(${JSON.stringify(`[role="alertdialog"][aria-label="${name} начинается"]`)})`,
      ),
    );
  };

  // No window manager runs here: the window has the focus only when given it.
  const own = await windowId(display.name, client, mainWindowTitle);
  await x(display.name, "xdotool", "windowfocus", "--sync", own);
  await waitFor("the page to see itself in front", async () => !(await away()));
  await gather("Разминка");
  // The shell's notify call would follow the prompt at once.
  await sleep(1000);
  assert.deepEqual(notifyCalls(monitor), []);

  const other = await focusOtherWindow(display.name);
  try {
    await waitFor("the page to see itself away", away);
    await gather("Тренировка");
    const [, , , body] = await waitFor("the call's notification", () =>
      notifyCalls(monitor).find(
        ([, , summary]) => summary === "Тренировка начинается",
      ),
    );
    assert.equal(body, "Сбор в «Рейд &lt;A&amp;B&gt;»");
    assert.equal(notifyCalls(monitor).length, 1);
  } finally {
    other.close();
    page.close();
  }
});
