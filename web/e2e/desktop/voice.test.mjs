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

test("the desktop client publishes its microphone into a room where a browser user hears it", async () => {
  const speech = speakPhrase(folder);
  const stack = await startVoiceStack({ mediaServers: 1 });
  cleanups.push(() => stack.stop());
  const served = await serveWebVersion(dist);
  cleanups.push(() => served.close());
  const web = served.url;

  const client = new Client({
    env: {
      QTWEBENGINE_CHROMIUM_FLAGS: [
        "--disable-gpu",
        "--allow-loopback-in-peer-connection",
        "--use-fake-device-for-media-stream",
        `--use-file-for-fake-audio-capture=${speech}`,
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
  const other = await browser.newPage();
  await other.addInitScript((base) => {
    localStorage.setItem("pelk:api-base", base);
    localStorage.setItem("pelk:mic-setup", "done");
  }, stack.serviceUrl);
  await other.goto(`${web}/`);
  await other.getByLabel("Email").fill("boris@pelk.test");
  await other.getByLabel("Пароль").fill("boris-pass-1");
  await other.getByRole("button", { name: "Войти", exact: true }).click();
  await other
    .locator(".voice-card")
    .filter({ hasText: "Общий" })
    .first()
    .dblclick();
  await other.locator("section.room").waitFor();

  const heard = await waitFor(
    "the desktop client's speech in the browser",
    async () => {
      const levels = await receivedLevels(other, 4000);
      return levels.loudest > -45 ? levels : null;
    },
    60000,
  );
  assert.ok(heard.streams >= 1);
  await page.screenshot(
    join(process.env.PELK_SCREENSHOTS ?? folder, "desktop-voice.png"),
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
