#!/usr/bin/env node
// CPU in a call: Boris, Vera and Gleb (who joins the club first) talk in «Общий» (the web version in a browser of their
// own, outside both measured trees). Alice, the client as users run it (the web version in
// Debian's Chromium, her microphone silent), listens in the room; beside her, in a second
// browser, a bare page receives and plays the same three voices with the media library alone
// (its defaults: one audio element a voice). Both trees are measured over the same minute:
// the figure is the client's CPU time over the bare page's.
//
// With PELK_WEB_BEFORE naming another build, each round measures both builds one after the
// other (Alice signs in afresh with each, the order alternating by round), every window beside
// the same bare page; the last lines compare the builds. `--probe` reads the client's page after
// each window (commits, components rendered, main thread counters, audio, animations, frames,
// the client's processes, every task of the main thread, compositor and GPU process by cause),
// `--profile S` takes a CPU profile of its scripts over S seconds; both perturb what they read,
// so they follow the measured window instead of overlapping it.
//
// `--trace DIR` keeps each probed window's frame and task traces in DIR, and screenshots of
// every window's call in both designs.
//
// `--floor` runs a third browser beside the bare page, a floor page: it also publishes a silent
// microphone as the client does (the client's default capture processing and publish options)
// and plays the three voices through one audio context, an analyser a voice read every 30 ms.
// Its CPU, printed beside the bare page's, tells how much of the client's extra is publishing
// and a Web Audio playback path at all, and how much is the client's own. It does not enter
// the figure.
//
// `--client-switch S` gives the client's browser one more Chromium switch in the windows of
// this build only: with PELK_WEB_BEFORE naming the same build, the last lines then read what
// the switch costs the call's CPU (e.g. `--client-switch=--js-flags=--optimize-for-size`).
//
// Usage: node bench/voice-cpu.mjs [--seconds 60] [--settle 10] [--rounds 1] [--probe] [--profile 0] [--trace DIR] [--floor]
//        [--client-switch S]
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { cpus, tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { roomToken } from "../dev/media/roomToken.mjs";
import {
  launchVoiceChromium,
  serveWebVersion,
} from "../web/e2e/webVersion.mjs";
import { startVoiceStack } from "../web/e2e/voiceStack.mjs";
import { sleep } from "../web/e2e/desktop/harness.mjs";
import { loadAverage, median, options, verdict } from "./lib/compare.mjs";
import {
  childWith,
  processCpuMs,
  threadCounts,
  threadCpuMs,
  treeCpuMs,
} from "./lib/process-cpu.mjs";
import { webBuilds } from "./lib/voiceSetup.mjs";
import { countAudio } from "./lib/countAudio.mjs";
import {
  callProbeHooks,
  probeWindow,
  profileScripts,
  traceAudio,
  traceFrames,
  traceTasks,
} from "./lib/callProbe.mjs";
import {
  PEOPLE,
  joinClub,
  joinRoom,
  signIn,
  talkers,
} from "./lib/voicePeople.mjs";

const TARGET = 1.5;
const VOICES = ["boris", "vera", "gleb"];
const {
  seconds,
  settle,
  rounds,
  probe,
  profile,
  trace,
  floor,
  "client-switch": clientSwitch,
} = options({
  seconds: 60,
  settle: 10,
  rounds: 1,
  probe: false,
  profile: 0,
  trace: "",
  floor: false,
  "client-switch": "",
});
const library = resolve(
  import.meta.dirname,
  "../web/node_modules/livekit-client/dist/livekit-client.esm.mjs",
);

const BARE_PAGE = `<!doctype html><title>bare</title>
<script type="module">
  import { Room, RoomEvent, Track } from "/livekit-client.js";
  // On a loaded machine the media server's signal may not answer in time: a failed join is
  // left and made again, as the client does.
  window.join = async (url, token) => {
    for (let attempt = 1; ; attempt++) {
      const room = new Room();
      room.on(RoomEvent.TrackSubscribed, (track) => {
        if (track.kind === Track.Kind.Audio) document.body.append(track.attach());
      });
      try {
        return await room.connect(url, token);
      } catch (error) {
        await room.disconnect();
        if (attempt === 3) throw error;
      }
    }
  };
</script>`;

// The client's defaults (web/voice/settings: `captureOptions`, `publishOptions` of the default
// audio settings), written out here, where the web's sources cannot be imported.
const CLIENT_CAPTURE = {
  echoCancellation: true,
  noiseSuppression: true,
  autoGainControl: true,
};
const CLIENT_PUBLISH = {
  audioPreset: { maxBitrate: 48000 },
  dtx: true,
  red: true,
  forceStereo: false,
};

/**
 * The floor page listens in the room as the bare page does, but plays each voice through one
 * 48 kHz context (a muted element holds the stream: without one the context hears nothing),
 * a source and an analyser a voice, the analysers read every 30 ms as the client's meters
 * are; and it publishes its silent microphone into a room of its own, so that the measured
 * pages receive no fourth voice.
 */
const FLOOR_PAGE = `<!doctype html><title>floor</title>
<script type="module">
  import { Room, RoomEvent, Track } from "/livekit-client.js";
  const context = new AudioContext({ sampleRate: 48000, latencyHint: "interactive" });
  const analysers = [];
  const samples = new Float32Array(1024);
  setInterval(() => {
    for (const analyser of analysers) analyser.getFloatTimeDomainData(samples);
  }, 30);
  window.join = async (url, token, [talkToken, capture, publish]) => {
    // Both rooms are handed the page's context: else each makes one of its own on connecting.
    const webAudioMix = { audioContext: context };
    const room = new Room({ webAudioMix });
    room.on(RoomEvent.TrackSubscribed, (track) => {
      if (track.kind !== Track.Kind.Audio) return;
      // Not the library's attach, which would make a path of its own on the context.
      const element = new Audio();
      element.srcObject = new MediaStream([track.mediaStreamTrack]);
      element.muted = true;
      void element.play();
      document.body.append(element);
      const source = context.createMediaStreamSource(
        new MediaStream([track.mediaStreamTrack]),
      );
      const analyser = context.createAnalyser();
      analyser.fftSize = 1024;
      source.connect(analyser).connect(context.destination);
      analysers.push(analyser);
    });
    await room.connect(url, token);
    const talking = new Room({
      webAudioMix,
      audioCaptureDefaults: capture,
      publishDefaults: publish,
    });
    await talking.connect(url, talkToken);
    await talking.localParticipant.setMicrophoneEnabled(true);
  };
</script>`;

/**
 * A page of `html` in its own browser, joined to the room as a listener (`more` handed to its
 * `join` besides). It is served from a folder of its own (a page the test framework makes up
 * counts as a public origin, which the browser keeps away from loopback).
 */
async function listeningPage(browser, html, url, room, identity, more) {
  const folder = mkdtempSync(join(tmpdir(), "pelk-bench-page-"));
  writeFileSync(join(folder, "index.html"), html);
  copyFileSync(library, join(folder, "livekit-client.js"));
  const server = await serveWebVersion(folder);
  const page = await browser.newPage();
  await page.goto(`${server.url}/`);
  await page.waitForFunction(() => typeof window.join === "function");
  const token = await roomToken(room, identity, { canPublish: false });
  await page.evaluate(([u, t, m]) => window.join(u, t, m), [url, token, more]);
  return {
    page,
    close: async () => {
      await server.close();
      rmSync(folder, { recursive: true, force: true });
    },
  };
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
const builds = webBuilds();
if (clientSwitch) {
  builds[0].name = `this build with ${clientSwitch}`;
  builds[0].clientSwitches = [clientSwitch];
}
for (const build of builds) build.server = await serveWebVersion(build.dist);
// Gleb belongs to no community until he takes the club's invite.
await joinClub(stack.serviceUrl, PEOPLE.gleb);
const people = await talkers(builds[0].server.url, stack.serviceUrl, VOICES);
// The pages that listen beside the client: each joins once, on the first window, and stays.
const listeners = [
  {
    name: "bare",
    html: BARE_PAGE,
    browser: await launchVoiceChromium(["--pelk-bench=bare"]),
  },
];
if (floor)
  listeners.push({
    name: "floor",
    html: FLOOR_PAGE,
    browser: await launchVoiceChromium([
      `--use-file-for-fake-audio-capture=${silence}`,
      "--pelk-bench=floor",
    ]),
    talk: async (room) => [
      await roomToken(`${room}-floor`, "floor-talker"),
      CLIENT_CAPTURE,
      CLIENT_PUBLISH,
    ],
  });
const share = (ms) => `${((ms / (seconds * 1000)) * 100).toFixed(1)} %`;
const load = () => `load average ${loadAverage()} on ${cpus().length} cores`;

function busiest(name, root, before) {
  const counts = threadCounts(root, { byProcess: true });
  const list = [...threadCpuMs(root, { byProcess: true })]
    .map(([thread, ms]) => [thread, ms - (before.get(thread) ?? 0)])
    .sort((a, b) => b[1] - a[1])
    .slice(0, 12)
    .map(
      ([thread, ms]) =>
        `${thread}${counts.get(thread) > 1 ? ` (${counts.get(thread)} threads)` : ""} ${ms}`,
    )
    .join(", ");
  console.log(`  ${name} busiest threads (ms): ${list}`);
}

/** The client's processes over the window: each one's CPU and its main thread's. */
function processShares(root, before) {
  const list = [...processCpuMs(root)]
    .map(([name, { main, all }]) => {
      const was = before.get(name) ?? { main: 0, all: 0 };
      return [name, main - was.main, all - was.all];
    })
    .filter(([, , all]) => all > 0)
    .sort((a, b) => b[2] - a[2])
    .map(([name, main, all]) => `${name} ${all} (main thread ${main})`)
    .join(", ");
  console.log(`  client processes (ms): ${list}`);
}

/** What the call looks like while people talk, in both designs, kept beside the traces. */
async function callShots(page, pathStart) {
  for (const design of ["classic", "v2-light"]) {
    await page.evaluate(
      (d) => (document.documentElement.dataset.design = d),
      design,
    );
    await page.screenshot({ path: `${pathStart}-${design}.png` });
  }
}

// Windows so far, which name what `--trace` keeps.
let traced = 0;

/**
 * One window: Alice with `build` in a browser of her own joins the room, and once every page
 * plays every voice, all trees are measured over the same seconds.
 */
async function measureWindow(build) {
  const clientBrowser = await launchVoiceChromium([
    `--use-file-for-fake-audio-capture=${silence}`,
    "--pelk-bench=client",
    ...(build.clientSwitches ?? []),
  ]);
  try {
    const alice = await signIn(
      clientBrowser,
      build.server.url,
      stack.serviceUrl,
      PEOPLE.alice,
      {
        prepare: async (page) => {
          if (!probe) return;
          await page.addInitScript(countAudio);
          await page.addInitScript(callProbeHooks);
        },
      },
    );
    const grant = alice.waitForResponse(
      (r) => /\/api\/channels\/[^/]+\/voice$/.test(r.url()) && r.ok(),
    );
    await joinRoom(alice);
    const answer = await grant;
    const room = answer.url().split("/").at(-2);
    const { url } = await answer.json();
    for (const listener of listeners)
      listener.page ??= await listeningPage(
        listener.browser,
        listener.html,
        url,
        room,
        `${listener.name}-listener`,
        await listener.talk?.(room),
      );
    await playing(alice, VOICES.length);
    for (const listener of listeners)
      await playing(listener.page.page, VOICES.length);
    await sleep(settle * 1000);

    const names = ["client", ...listeners.map((listener) => listener.name)];
    const trees = Object.fromEntries(
      names.map((name) => [name, childWith(`--pelk-bench=${name}`)]),
    );
    const cpuOf = () =>
      Object.fromEntries(names.map((name) => [name, treeCpuMs(trees[name])]));
    const before = cpuOf();
    const processesBefore = processCpuMs(trees.client);
    const threadsBefore = Object.fromEntries(
      names.map((name) => [
        name,
        threadCpuMs(trees[name], { byProcess: true }),
      ]),
    );
    await sleep(seconds * 1000);
    const after = cpuOf();
    const used = Object.fromEntries(
      names.map((name) => [name, after[name] - before[name]]),
    );
    const ratio = used.client / used.bare;
    console.log(
      `${build.name}: ${ratio.toFixed(3)}  client ${used.client} ms (${share(used.client)} of a core) / bare ${used.bare} ms (${share(used.bare)}) over ${seconds} s; ${load()}`,
    );
    if (floor)
      console.log(
        `  floor ${used.floor} ms (${share(used.floor)}): floor / bare ${(used.floor / used.bare).toFixed(3)}, client / floor ${(used.client / used.floor).toFixed(3)}; of the client's extra over the bare page, publishing and a Web Audio path ${(((used.floor - used.bare) / (used.client - used.bare)) * 100).toFixed(0)} %`,
      );
    // Where it went: the busiest threads of each tree over the same seconds.
    for (const name of names) busiest(name, trees[name], threadsBefore[name]);
    // What `--trace` keeps of this window is named by its build and its place in the run.
    const kept =
      trace && join(trace, `${build.name.replace(/ /g, "-")}-${++traced}`);
    if (probe) {
      processShares(trees.client, processesBefore);
      await probeWindow(alice, 10);
      await traceFrames(clientBrowser, alice, 5, kept && `${kept}.json`);
      await traceAudio(clientBrowser, alice, 5);
      await traceTasks(clientBrowser, alice, 5, kept && `${kept}-tasks.json`);
    }
    if (profile > 0) await profileScripts(alice, profile);
    if (kept) await callShots(alice, kept);
    return ratio;
  } finally {
    await clientBrowser.close();
  }
}

const ratios = new Map(builds.map((build) => [build.name, []]));
try {
  for (let round = 1; round <= rounds; round++) {
    console.log(`round ${round}`);
    for (const build of round % 2 ? builds : [...builds].reverse())
      ratios.get(build.name).push(await measureWindow(build));
  }
  console.log(load());
  const [mine, ...others] = builds.map((build) =>
    median(ratios.get(build.name)),
  );
  for (const [index, build] of builds.entries())
    if (index > 0)
      console.log(
        `${build.name}: voice cpu ${others[index - 1].toFixed(3)}, median of ${rounds}`,
      );
  if (others.length)
    console.log(
      `this build / before: ${(mine / others[0]).toFixed(3)} (medians of ${rounds} windows each)`,
    );
  console.log(
    `voice cpu ${mine.toFixed(3)}  client / bare, median of ${rounds} windows of ${seconds} s, ${VOICES.length} voices  target <= ${TARGET}  ${verdict(mine <= TARGET)}`,
  );
} finally {
  for (const listener of listeners) {
    await listener.browser.close();
    await listener.page?.close();
  }
  await people.close();
  for (const build of builds) await build.server?.close();
  stack.stop();
  rmSync(folder, { recursive: true, force: true });
}
