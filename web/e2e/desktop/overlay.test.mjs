// The overlay window as the desktop sees it: it takes no focus, has no
// taskbar entry, and always opens at its own place, never saved.
import assert from "node:assert/strict";
import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { before, test } from "node:test";
import { identifier, sleep, waitFor } from "./harness.mjs";
import { onOwnDisplay } from "./ownDisplay.mjs";
import { focusOtherWindow, x } from "./xtools.mjs";
import { mainWindowTitle, windowBox, windowId } from "./windows.mjs";

const overlayTitle = "в игре$";

const own = onOwnDisplay();
let client;
let main;
before(async () => {
  client = await own.started();
  main = await client.page("main");
});

const setOverlay = (show) =>
  main.evaluate(`window.__PELK__.invoke("set_overlay", {"show": ${show}})`);

const overlayShown = () =>
  waitFor("the overlay window", () =>
    windowId(own.display.name, client, overlayTitle),
  );

const stateFile = () =>
  join(client.xdgConfigHome, identifier, ".window-state.json");

test("showing the overlay leaves the focus where it was and adds no taskbar entry", async () => {
  const other = await focusOtherWindow(own.display.name);
  try {
    assert.equal(await setOverlay(true), null);
    const id = await overlayShown();
    await client.page("overlay");
    assert.equal(
      await x(own.display.name, "xdotool", "getwindowfocus"),
      other.id,
    );
    const state = await x(
      own.display.name,
      "xprop",
      "-id",
      id,
      "_NET_WM_STATE",
    );
    assert.match(state, /_NET_WM_STATE_SKIP_TASKBAR/);
    assert.match(state, /_NET_WM_STATE_ABOVE/);
  } finally {
    other.close();
    assert.equal(await setOverlay(false), null);
  }
});

test("a moved and closed overlay opens again at its own place and is never saved", async () => {
  assert.equal(await setOverlay(true), null);
  let id = await overlayShown();
  assert.deepEqual(await windowBox(own.display.name, id), {
    x: 24,
    y: 24,
    width: 260,
    height: 240,
  });
  await x(own.display.name, "xdotool", "windowmove", id, "400", "300");
  // The main window moves too, so the geometry file is written meanwhile.
  const mainId = await windowId(own.display.name, client, mainWindowTitle);
  await x(own.display.name, "xdotool", "windowmove", mainId, "60", "40");
  await waitFor("the geometry file", () => existsSync(stateFile()));
  assert.equal(await setOverlay(false), null);
  await sleep(500);

  assert.equal(await setOverlay(true), null);
  id = await overlayShown();
  assert.deepEqual(await windowBox(own.display.name, id), {
    x: 24,
    y: 24,
    width: 260,
    height: 240,
  });
  main.fire("window.__PELK__.invoke('exit_app', {})");
  assert.equal((await client.exited).code, 0);
  const saved = JSON.parse(readFileSync(stateFile(), "utf8"));
  assert.deepEqual(Object.keys(saved), ["main"]);
  assert.equal(saved.main.x, 60);
});
