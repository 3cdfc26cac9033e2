import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, test } from "node:test";
import { receivedLevels } from "../receivedAudio.mjs";
import { speakPhrase } from "../speechFile.mjs";
import { startVoiceStack } from "../voiceStack.mjs";
import { launchVoiceChromium, serveWebVersion } from "../webVersion.mjs";
import { Client, loginPageAt, signInThroughForm, waitFor } from "./harness.mjs";

// The desktop client in a voice room with a user of the web version: the real binary (its
// Chromium inside Qt) publishes its microphone through the development media server, and the
// browser on the other side hears it.

const here = import.meta.dirname;
const dist = process.env.PELK_WEB_OUT ?? resolve(here, "../../../dist");
const folder = mkdtempSync(join(tmpdir(), "pelk-desktop-voice-"));
const cleanups = [() => rmSync(folder, { recursive: true, force: true })];
after(async () => {
  for (const cleanup of cleanups.reverse()) await cleanup();
});

const joinGeneral = `(() => {
  const card = [...document.querySelectorAll(".voice-card")]
    .find((c) => c.querySelector(".voice-card-name")?.textContent.includes("Общий"));
  card.dispatchEvent(new MouseEvent("dblclick", { bubbles: true, detail: 2 }));
  return true;
})()`;

// A voice stack, the web version served, and the desktop client signed in as Alice and in
// «Общий», with its microphone playing `speech` when given.
async function desktopInGeneral(speech) {
  const stack = await startVoiceStack({ mediaServers: 1 });
  cleanups.push(() => stack.stop());
  const served = await serveWebVersion(dist);
  cleanups.push(() => served.close());
  const client = new Client({
    env: {
      QTWEBENGINE_CHROMIUM_FLAGS: [
        "--disable-gpu",
        "--allow-loopback-in-peer-connection",
        "--use-fake-device-for-media-stream",
        ...(speech ? [`--use-file-for-fake-audio-capture=${speech}`] : []),
      ].join(" "),
    },
  });
  cleanups.push(async () => {
    await client.stop();
    client.cleanup();
  });
  await client.start();
  const page = await loginPageAt(client, stack.serviceUrl);
  await signInThroughForm(page, "alice@pelk.test", "alice-pass-1");
  await waitFor("the workspace", () =>
    page.evaluate("!!document.querySelector('.voice-card')"),
  );
  await page.evaluate(joinGeneral);
  await waitFor("the desktop client in the room", () =>
    page.evaluate("!!document.querySelector('section.room')"),
  );
  const browser = await launchVoiceChromium();
  cleanups.push(() => browser.close());
  return { stack, web: served.url, page, browser };
}

// Boris in the web version, signed in, in the browser given.
async function borisSignedIn({ browser, web, stack }) {
  const other = await browser.newPage();
  await other.addInitScript((base) => {
    localStorage.setItem("pelk:api-base", base);
    localStorage.setItem("pelk:mic-setup", "done");
  }, stack.serviceUrl);
  await other.goto(`${web}/`);
  await other.getByLabel("Email").fill("boris@pelk.test");
  await other.getByLabel("Пароль").fill("boris-pass-1");
  await other.getByRole("button", { name: "Войти", exact: true }).click();
  return other;
}

const joinGeneralIn = async (other) => {
  await other
    .locator(".voice-card")
    .filter({ hasText: "Общий" })
    .first()
    .dblclick();
  await other.locator("section.room").waitFor();
};

test("the desktop client publishes its microphone into a room where a browser user hears it", async () => {
  const desktop = await desktopInGeneral(speakPhrase(folder));
  const other = await borisSignedIn(desktop);
  await joinGeneralIn(other);

  const heard = await waitFor(
    "the desktop client's speech in the browser",
    async () => {
      const levels = await receivedLevels(other, 4000);
      return levels.loudest > -45 ? levels : null;
    },
    60000,
  );
  assert.ok(heard.streams >= 1);
  await desktop.page.screenshot(
    join(process.env.PELK_SCREENSHOTS ?? folder, "desktop-voice.png"),
  );
  desktop.page.close();
});

// How many worklet nodes the page holds, in the graph or not (the object query collects
// garbage first).
async function workletNodesHeld(page) {
  const objectGroup = "held";
  const { result } = await page.send("Runtime.evaluate", {
    expression: "AudioWorkletNode.prototype",
    objectGroup,
  });
  const { objects } = await page.send("Runtime.queryObjects", {
    prototypeObjectId: result.objectId,
    objectGroup,
  });
  const { result: count } = await page.send("Runtime.callFunctionOn", {
    objectId: objects.objectId,
    functionDeclaration:
      "function () { return this.filter((o) => !Object.hasOwn(o, 'constructor')).length; }",
    returnByValue: true,
  });
  await page.send("Runtime.releaseObjectGroup", { objectGroup });
  return count.value;
}

// The desktop's engine keeps a worklet node until its context closes, whatever its processor
// answers: a leveler made for every voice that came would stay for the rest of the call.
test("in the desktop client, a voice that comes and goes four times leaves no more worklet nodes than its first visit", async () => {
  const desktop = await desktopInGeneral();
  const { page } = desktop;
  const other = await borisSignedIn(desktop);
  const tiles = (count) =>
    waitFor(
      `${count} tiles in the desktop client's room`,
      async () =>
        (await page.evaluate(
          "document.querySelectorAll('section.room .tile').length",
        )) === count,
      60000,
    );
  // The own microphone's chain is in place before anyone comes.
  const microphone = await waitFor("the microphone's chain", async () => {
    const held = await workletNodesHeld(page);
    return held > 0 ? held : null;
  });
  const visit = async () => {
    await joinGeneralIn(other);
    await tiles(2);
    // The voice plays in the desktop client, a leveler in the graph.
    await waitFor(
      "Boris's voice playing in the desktop client",
      async () =>
        (await page.evaluate("document.querySelectorAll('audio').length")) ===
          1 && (await workletNodesHeld(page)) > microphone,
      60000,
    );
    await other.getByRole("button", { name: "Выйти из голоса" }).click();
    await tiles(1);
  };
  await visit();
  const afterOne = await workletNodesHeld(page);
  for (let n = 2; n <= 4; n += 1) await visit();
  await waitFor(
    `the desktop client holding ${afterOne} worklet nodes, as after the first visit`,
    async () => (await workletNodesHeld(page)) === afterOne,
    30000,
  );
  page.close();
});

// The command lines of every process below `root` (the engine's helpers among them).
function commandLinesBelow(root) {
  const parentOf = new Map();
  for (const name of readdirSync("/proc").filter((n) => /^\d+$/.test(n))) {
    try {
      const stat = readFileSync(`/proc/${name}/stat`, "utf8");
      parentOf.set(
        Number(name),
        Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]),
      );
    } catch {
      // ended meanwhile
    }
  }
  const below = new Set([root]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, parent] of parentOf)
      if (below.has(parent) && !below.has(pid)) {
        below.add(pid);
        grew = true;
      }
  }
  return [...below].flatMap((pid) => {
    try {
      return [
        readFileSync(`/proc/${pid}/cmdline`, "utf8").replaceAll("\0", " "),
      ];
    } catch {
      return [];
    }
  });
}

test("the desktop client lists microphones and outputs without starting a video capture process", async () => {
  const client = new Client({
    env: {
      QTWEBENGINE_CHROMIUM_FLAGS:
        "--disable-gpu --use-fake-device-for-media-stream",
    },
  });
  cleanups.push(async () => {
    await client.stop();
    client.cleanup();
  });
  await client.start();
  const page = await client.page("main");
  const kinds = await page.evaluate(
    "navigator.mediaDevices.enumerateDevices().then((all) => all.map((d) => d.kind))",
  );
  assert.ok(kinds.includes("audioinput"), `listed: ${kinds}`);
  assert.ok(kinds.includes("audiooutput"), `listed: ${kinds}`);
  // The engine keeps its capture service for seconds after a listing: a process of its
  // own would be there now.
  const helpers = commandLinesBelow(client.process.pid).filter((line) =>
    line.includes("--type=utility"),
  );
  assert.ok(
    !helpers.some((line) => line.includes("video_capture")),
    helpers.join("\n"),
  );
  page.close();
});
