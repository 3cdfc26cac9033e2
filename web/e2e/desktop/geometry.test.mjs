// The main window comes back where the user left it; a geometry file that
// cannot be used gives the default window where it can be reached.
import assert from "node:assert/strict";
import { existsSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { isDeepStrictEqual } from "node:util";
import { test } from "node:test";
import { identifier, sleep, waitFor } from "./harness.mjs";
import { onOwnDisplay } from "./ownDisplay.mjs";
import { x } from "./xtools.mjs";
import { mainWindowTitle, windowBox, windowId } from "./windows.mjs";

const own = onOwnDisplay();

async function started(localAppData) {
  const client = await own.started({ localAppData });
  const page = await client.page("main");
  return {
    client,
    page,
    id: await windowId(own.display.name, client, mainWindowTitle),
  };
}

const invoke = (page, name) =>
  page.evaluate(`window.__PELK__.invoke(${JSON.stringify(name)}, {})`);

const stateFile = (client) =>
  join(client.xdgConfigHome, identifier, ".window-state.json");

const savedState = (client) =>
  existsSync(stateFile(client))
    ? JSON.parse(readFileSync(stateFile(client), "utf8"))
    : {};

// The page's own orderly end: the client saves the geometry as it exits.
async function exitApp({ client, page }) {
  page.fire("window.__PELK__.invoke('exit_app', {})");
  assert.equal((await client.exited).code, 0);
}

test("a moved and resized main window comes back in the same place, maximized kept", async () => {
  const first = await started();
  await x(own.display.name, "xdotool", "windowmove", first.id, "150", "120");
  await x(own.display.name, "xdotool", "windowsize", first.id, "1000", "700");
  const box = { x: 150, y: 120, width: 1000, height: 700 };
  // Written shortly after the window settles, before any exit.
  await waitFor("the saved box", () =>
    isDeepStrictEqual(savedState(first.client).main, {
      ...box,
      maximized: false,
    }),
  );
  await exitApp(first);

  const second = await started(first.client.localAppData);
  assert.deepEqual(await windowBox(own.display.name, second.id), box);
  assert.equal(await invoke(second.page, "plugin:window|is_maximized"), false);
  await invoke(second.page, "plugin:window|toggle_maximize");
  await waitFor("the maximized window", () =>
    invoke(second.page, "plugin:window|is_maximized"),
  );
  await exitApp(second);
  // The box it returns to is kept beside the flag.
  assert.deepEqual(savedState(second.client).main, { ...box, maximized: true });

  const third = await started(first.client.localAppData);
  assert.equal(await invoke(third.page, "plugin:window|is_maximized"), true);
  await invoke(third.page, "plugin:window|toggle_maximize");
  await waitFor("the restored window", async () =>
    isDeepStrictEqual(await windowBox(own.display.name, third.id), box),
  );
  await third.client.stop();
});

test("an unusable geometry file gives the default window, and a lost one is brought back", async () => {
  const cases = [
    // [file content, the window's box]
    ['{"main": {"x": 10, "y"', { width: 960, height: 680 }],
    ["\u0000garbage", { width: 960, height: 680 }],
    [
      JSON.stringify({
        main: { x: "10", y: 10, width: 1000, height: 700, maximized: false },
      }),
      { width: 960, height: 680 },
    ],
    [
      JSON.stringify({
        main: { x: 5000, y: 4000, width: 300, height: 200, maximized: false },
      }),
      // Grown to the least size and centred on the 1280 × 800 screen.
      { x: 430, y: 160, width: 420, height: 480 },
    ],
  ];
  for (const [content, expected] of cases) {
    await own.ready();
    const client = own.client();
    mkdirSync(join(client.xdgConfigHome, identifier), { recursive: true });
    writeFileSync(stateFile(client), content);
    await client.start();
    await client.page("main");
    const box = await windowBox(
      own.display.name,
      await windowId(own.display.name, client, mainWindowTitle),
    );
    for (const [key, value] of Object.entries(expected)) {
      assert.equal(box[key], value, `${key} for ${content}`);
    }
    await client.stop();
    await sleep(200);
  }
});
