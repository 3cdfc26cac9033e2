#!/usr/bin/env node
// CPU in a call: Boris, Vera and Gleb (who joins the club first) talk in «Общий» (the web version in a browser of their
// own, outside both measured trees). Alice, the client as users run it (the web version in
// Debian's Chromium, her microphone silent), listens in the room; beside her, in a second
// browser, a bare page receives and plays the same three voices with the media library alone
// (its defaults: one audio element a voice). Both trees are measured over the same minute:
// the figure is the client's CPU time over the bare page's.
//
// Usage: node bench/voice-cpu.mjs [--seconds 60] [--settle 10]
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { cpus, loadavg, tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { roomToken } from "../dev/media/roomToken.mjs";
import {
  launchVoiceChromium,
  serveWebVersion,
} from "../web/e2e/webVersion.mjs";
import { startVoiceStack } from "../web/e2e/voiceStack.mjs";
import { sleep } from "../web/e2e/desktop/harness.mjs";
import { options, verdict } from "./lib/compare.mjs";
import { childWith, threadCpuMs, treeCpuMs } from "./lib/process-cpu.mjs";
import { dist } from "./lib/voiceSetup.mjs";
import {
  PEOPLE,
  joinClub,
  joinRoom,
  signIn,
  talkers,
} from "./lib/voicePeople.mjs";

const TARGET = 1.5;
const VOICES = ["boris", "vera", "gleb"];
const { seconds, settle } = options({ seconds: 60, settle: 10 });
const library = resolve(
  import.meta.dirname,
  "../web/node_modules/livekit-client/dist/livekit-client.esm.mjs",
);

const BARE_PAGE = `<!doctype html><title>bare</title>
<script type="module">
  import { Room, RoomEvent, Track } from "/livekit-client.js";
  window.join = async (url, token) => {
    const room = new Room();
    room.on(RoomEvent.TrackSubscribed, (track) => {
      if (track.kind === Track.Kind.Audio) document.body.append(track.attach());
    });
    await room.connect(url, token);
  };
</script>`;

/**
 * The bare page in its own browser, joined to the room as a listener. It is served from a
 * folder of its own (a page the test framework makes up counts as a public origin, which
 * the browser keeps away from loopback).
 */
async function barePage(browser, folder, url, room) {
  writeFileSync(join(folder, "index.html"), BARE_PAGE);
  copyFileSync(library, join(folder, "livekit-client.js"));
  const server = await serveWebVersion(folder);
  const page = await browser.newPage();
  await page.goto(`${server.url}/`);
  await page.waitForFunction(() => typeof window.join === "function");
  const token = await roomToken(room, "bare-listener", { canPublish: false });
  await page.evaluate(([u, t]) => window.join(u, t), [url, token]);
  return { page, close: () => server.close() };
}

const playing = (page, count) =>
  page.waitForFunction(
    (n) =>
      [...document.querySelectorAll("audio")].filter((a) => a.srcObject)
        .length >= n,
    count,
    { timeout: 120_000 },
  );

const folder = mkdtempSync(join(tmpdir(), "pelk-bench-cpu-"));
const silence = join(folder, "silence.wav");
execFileSync("sox", [
  ...["-n", "-r", "48000", "-c", "1", "-b", "16", silence],
  ...["trim", "0", "3"],
]);
const stack = await startVoiceStack({ mediaServers: 1 });
const web = await serveWebVersion(dist);
// Gleb belongs to no community until he takes the club's invite.
await joinClub(stack.serviceUrl, PEOPLE.gleb);
const people = await talkers(web.url, stack.serviceUrl, VOICES);
const clientBrowser = await launchVoiceChromium([
  `--use-file-for-fake-audio-capture=${silence}`,
  "--pelk-bench=client",
]);
const bareBrowser = await launchVoiceChromium(["--pelk-bench=bare"]);
let bare = null;
try {
  const alice = await signIn(
    clientBrowser,
    web.url,
    stack.serviceUrl,
    PEOPLE.alice,
  );
  const grant = alice.waitForResponse(
    (r) => /\/api\/channels\/[^/]+\/voice$/.test(r.url()) && r.ok(),
  );
  await joinRoom(alice);
  const answer = await grant;
  const room = answer.url().split("/").at(-2);
  const { url } = await answer.json();
  bare = await barePage(bareBrowser, folder, url, room);
  await playing(alice, VOICES.length);
  await playing(bare.page, VOICES.length);
  await sleep(settle * 1000);

  const trees = {
    client: childWith("--pelk-bench=client"),
    bare: childWith("--pelk-bench=bare"),
  };
  const before = {
    client: treeCpuMs(trees.client),
    bare: treeCpuMs(trees.bare),
  };
  const threadsBefore = {
    client: threadCpuMs(trees.client),
    bare: threadCpuMs(trees.bare),
  };
  await sleep(seconds * 1000);
  const used = {
    client: treeCpuMs(trees.client) - before.client,
    bare: treeCpuMs(trees.bare) - before.bare,
  };
  // Where it went: the busiest threads of each tree over the same minute.
  for (const name of ["client", "bare"]) {
    const busiest = [...threadCpuMs(trees[name])]
      .map(([thread, ms]) => [
        thread,
        ms - (threadsBefore[name].get(thread) ?? 0),
      ])
      .sort((a, b) => b[1] - a[1])
      .slice(0, 8)
      .map(([thread, ms]) => `${thread} ${ms}`)
      .join(", ");
    console.log(`${name} busiest threads (ms): ${busiest}`);
  }
  const share = (ms) => `${((ms / (seconds * 1000)) * 100).toFixed(1)} %`;
  console.log(
    `load average ${loadavg()
      .map((l) => l.toFixed(1))
      .join(" ")} on ${cpus().length} cores`,
  );
  const ratio = used.client / used.bare;
  console.log(
    `voice cpu ${ratio.toFixed(3)}  client ${used.client} ms (${share(used.client)} of a core) / bare ${used.bare} ms (${share(used.bare)}) over ${seconds} s, ${VOICES.length} voices  target <= ${TARGET}  ${verdict(ratio <= TARGET)}`,
  );
} finally {
  await clientBrowser.close();
  await bareBrowser.close();
  await bare?.close();
  await people.close();
  await web.close();
  stack.stop();
  rmSync(folder, { recursive: true, force: true });
}
