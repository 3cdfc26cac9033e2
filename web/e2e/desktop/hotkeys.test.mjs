import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { Client, sleep, waitFor } from "./harness.mjs";
import { startDisplay } from "./display.mjs";
import { focusOtherWindow, x } from "./xtools.mjs";

let display;
let other;
let client;
let main;

before(async () => {
  display = await startDisplay();
  client = new Client({ display: display.name });
  await client.start();
  main = await client.page("main");
  await main.evaluate(
    "(window.hotkeys = [], window.__PELK__.listen('hotkey', (e) => window.hotkeys.push(e.payload))).then(() => true)",
  );
});

after(async () => {
  await client?.stop();
  client?.cleanup();
  other?.close();
  display?.stop();
});

const setHotkey = (action, code) =>
  main.evaluate(
    `window.__PELK__.invoke("set_hotkey", ${JSON.stringify({ action, code })})`,
  );

// The events the page received since the last call.
async function received(count, settleMs = 300) {
  if (count > 0) {
    await waitFor(
      `${count} hotkey events`,
      () => main.evaluate(`window.hotkeys.length >= ${count}`),
      5000,
    ).catch(() => null);
  }
  await sleep(settleMs);
  return main.evaluate("window.hotkeys.splice(0)");
}

test("bound combinations pressed in another program reach the main page as press and release", async () => {
  other = await focusOtherWindow(display.name);
  assert.equal(await x(display.name, "xdotool", "getwindowfocus"), other.id);

  assert.equal(await setHotkey("ptt", "Space"), true);
  assert.equal(await setHotkey("mute", "Ctrl+Shift+KeyM"), true);
  assert.equal(await setHotkey("deafen", "Mouse4"), true);
  assert.deepEqual(await received(0), []);

  const cases = [
    // [xdotool down, xdotool up, the action]
    [["keydown", "space"], ["keyup", "space"], "ptt"],
    [["keydown", "ctrl+shift+m"], ["keyup", "m"], "mute"],
  ];
  for (const [down, up, action] of cases) {
    await x(display.name, "xdotool", ...down);
    assert.deepEqual(await received(1), [{ action, pressed: true }], action);
    await x(display.name, "xdotool", ...up);
    assert.deepEqual(await received(1), [{ action, pressed: false }], action);
  }
  // The button goes down over the other window, so that it keeps the focus.
  // The server lets go of a button when the program that pressed it ends, so
  // one xdotool holds it for a while.
  await x(display.name, "xdotool", "mousemove", "--window", other.id, "5", "5");
  const holding = x(
    display.name,
    "xdotool",
    "mousedown",
    "8",
    "sleep",
    "1",
    "mouseup",
    "8",
  );
  assert.deepEqual(await received(1), [{ action: "deafen", pressed: true }]);
  await holding;
  assert.deepEqual(await received(1), [{ action: "deafen", pressed: false }]);
  await x(display.name, "xdotool", "keyup", "ctrl+shift");

  // Only the whole combination counts; extra keys held do not matter.
  await x(display.name, "xdotool", "keydown", "ctrl+m");
  assert.deepEqual(await received(0), []);
  await x(display.name, "xdotool", "keydown", "shift");
  assert.deepEqual(await received(1), [{ action: "mute", pressed: true }]);
  await x(display.name, "xdotool", "keyup", "ctrl+shift+m");
  assert.deepEqual(await received(1), [{ action: "mute", pressed: false }]);
  assert.equal(await x(display.name, "xdotool", "getwindowfocus"), other.id);
});

test("the physical key counts, whatever the keyboard layout", async () => {
  assert.equal(await setHotkey("whisper", "KeyQ"), true);
  await x(display.name, "setxkbmap", "fr");
  try {
    // On a French layout the key in Q's place types "a".
    await x(display.name, "xdotool", "keydown", "a");
    assert.deepEqual(await received(1), [{ action: "whisper", pressed: true }]);
    await x(display.name, "xdotool", "keyup", "a");
    assert.deepEqual(await received(1), [
      { action: "whisper", pressed: false },
    ]);
  } finally {
    await x(display.name, "setxkbmap", "us");
  }
});

test("a binding removed or changed while held is released once", async () => {
  assert.equal(await setHotkey("ptt", "Space"), true);
  await x(display.name, "xdotool", "keydown", "space");
  assert.deepEqual(await received(1), [{ action: "ptt", pressed: true }]);
  assert.equal(await setHotkey("ptt", "KeyV"), true);
  assert.deepEqual(await received(1), [{ action: "ptt", pressed: false }]);
  assert.equal(await setHotkey("ptt", null), false);
  assert.equal(await setHotkey("ptt", "Space"), true);
  assert.deepEqual(await received(1), [{ action: "ptt", pressed: true }]);
  assert.equal(await setHotkey("ptt", null), false);
  assert.deepEqual(await received(1), [{ action: "ptt", pressed: false }]);
  await x(display.name, "xdotool", "keyup", "space");
  assert.deepEqual(await received(0), []);
});

test("the overlay page never gets hotkey events", async () => {
  await main.evaluate('window.__PELK__.invoke("set_overlay", {"show": true})');
  const overlay = await client.page("overlay");
  await overlay.evaluate(
    "(window.hotkeys = [], window.__PELK__.listen('hotkey', (e) => window.hotkeys.push(e.payload))).then(() => true)",
  );
  assert.equal(await setHotkey("ready", "F5"), true);
  await x(display.name, "xdotool", "keydown", "F5");
  await x(display.name, "xdotool", "keyup", "F5");
  assert.deepEqual(await received(2), [
    { action: "ready", pressed: true },
    { action: "ready", pressed: false },
  ]);
  assert.deepEqual(await overlay.evaluate("window.hotkeys"), []);
  await main.evaluate('window.__PELK__.invoke("set_overlay", {"show": false})');
});

test("set_hotkey answers the shell's texts for unknown actions and keys", async () => {
  const cases = [
    [{ action: "PTT", code: "Space" }, { error: "Неизвестное действие «PTT»" }],
    [{ action: "talk" }, { error: "Неизвестное действие «talk»" }],
    [
      { action: "mute", code: "ctrl+KeyM" },
      { error: "Клавиша «ctrl+KeyM» не поддерживается" },
    ],
    [{ action: "mute", code: "" }, { error: "Клавиша «» не поддерживается" }],
    [{ action: "command" }, false],
  ];
  for (const [args, expected] of cases) {
    assert.deepEqual(
      await main.evaluate(
        `window.__PELK__.invoke("set_hotkey", ${JSON.stringify(args)})`,
      ),
      expected,
      JSON.stringify(args),
    );
  }
});
