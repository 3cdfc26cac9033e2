#!/usr/bin/env node
// What a voice join costs, part by part, in the web version (Debian's Chromium, a private
// development service with one media server): Alice, in a browser of her own, is signed in,
// then joins «Общий», where Boris and Vera talk (their browser is outside the measured tree),
// then leaves. At each of the three moments, `--idle` seconds after it, the browser's whole
// process tree (Pss and private pages, the audio service included) and the page's JS heap
// after a forced collection are read, with the page's audio contexts (made, still running)
// and worklet nodes counted by a hook the page gets before its own scripts.
//
// Each run takes one microphone setting, so that the parts of the join show as differences:
//   off      no processing of ours (open microphone, the browser's own suppression): the media
//            library, the peer connection, playback of the voices, meters and cues;
//   gate     the default (voice activation): the microphone chain with its gate worklet;
//   rnnoise  «Усиленное» noise suppression: RNNoise's worklet and WebAssembly on top.
// With PELK_WEB_BEFORE naming another build, both builds run every setting in turns; each
// line is the median of `--runs` runs.
//
// Usage: node bench/voice-join.mjs [--runs 3] [--idle 8]
import { sleep } from "../web/e2e/desktop/harness.mjs";
import { launchVoiceChromium } from "../web/e2e/webVersion.mjs";
import { loadAverage, median, options } from "./lib/compare.mjs";
import { childWith } from "./lib/process-cpu.mjs";
import {
  breakdownLines,
  processBreakdown,
  sumOf,
} from "./lib/process-memory.mjs";
import { webBuilds } from "./lib/voiceSetup.mjs";
import { serveWebVersion } from "../web/e2e/webVersion.mjs";
import { startVoiceStack } from "../web/e2e/voiceStack.mjs";
import { PEOPLE, joinRoom, signIn, talkers } from "./lib/voicePeople.mjs";
import { countAudio } from "./lib/countAudio.mjs";

const { runs, idle } = options({ runs: 3, idle: 8 });
const MOMENTS = ["signed in", "in voice", "left"];
const SETTINGS = {
  off: { audio: { noiseSuppression: true }, mode: "voice" },
  gate: { audio: {}, mode: "vad" },
  rnnoise: { audio: { enhancedNoiseSuppression: true }, mode: "vad" },
};

/** Waits until the page's audio (contexts, worklet nodes) has stopped changing for 3 s. */
async function settled(page) {
  let last = "";
  let same = 0;
  for (let i = 0; i < 60 && same < 3; i += 1) {
    await sleep(1000);
    const now = JSON.stringify(await page.evaluate(() => window.benchAudio()));
    same = now === last ? same + 1 : 0;
    last = now;
  }
}

async function reading(page, pid) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("HeapProfiler.collectGarbage");
  const { usedSize } = await cdp.send("Runtime.getHeapUsage");
  await cdp.detach();
  const processes = processBreakdown(pid);
  const sum = (field) => sumOf(processes, field);
  return {
    pss: sum("pss") / 1024,
    private: sum("private") / 1024,
    processes,
    heap: usedSize / 1024 / 1024,
    ...(await page.evaluate(() => window.benchAudio())),
  };
}

async function oneRun(build, setting, stack) {
  const marker = `--pelk-bench=join-${process.pid}`;
  const browser = await launchVoiceChromium([marker]);
  try {
    const pid = childWith(marker);
    const { audio, mode } = SETTINGS[setting];
    const page = await signIn(
      browser,
      build.server.url,
      stack.serviceUrl,
      PEOPLE.alice,
      {
        prepare: async (p) => {
          await p.addInitScript(countAudio);
          await p.addInitScript(
            ([audio, mode]) => {
              localStorage.setItem("ramb-lora:audio", JSON.stringify(audio));
              localStorage.setItem("ramb-lora:input-mode", mode);
            },
            [audio, mode],
          );
        },
      },
    );
    const readings = {};
    await sleep(idle * 1000);
    readings["signed in"] = await reading(page, pid);
    await joinRoom(page);
    await page.locator("section.room .tile").nth(2).waitFor();
    await settled(page);
    await sleep(idle * 1000);
    readings["in voice"] = await reading(page, pid);
    await page.getByRole("button", { name: "Выйти из голоса" }).click();
    await page.locator("section.room").waitFor({ state: "detached" });
    await settled(page);
    await sleep(idle * 1000);
    readings.left = await reading(page, pid);
    return readings;
  } finally {
    await browser.close();
  }
}

const fmt = (n, digits = 1) => n.toFixed(digits).padStart(6);

function report(name, setting, results) {
  const med = (moment, field) => median(results.map((r) => r[moment][field]));
  console.log(`${name}, ${setting}: medians of ${results.length} runs`);
  for (const moment of MOMENTS) {
    const extra =
      moment === "signed in"
        ? ""
        : `  +${fmt(med(moment, "pss") - med("signed in", "pss"))} MiB Pss over signed in`;
    console.log(
      `  ${moment.padEnd(9)} Pss ${fmt(med(moment, "pss"))} MiB, private ${fmt(med(moment, "private"))} MiB, heap ${fmt(med(moment, "heap"))} MiB; contexts made ${med(moment, "contexts")}, running ${med(moment, "running")}, open ${med(moment, "open")}; worklet nodes ${med(moment, "worklets")}${extra}`,
    );
  }
  // Where the memory is, process by process, in the first run.
  for (const moment of MOMENTS) {
    console.log(`  first run, ${moment}, by process:`);
    for (const line of breakdownLines(results[0][moment].processes))
      console.log(`  ${line}`);
  }
}

const stack = await startVoiceStack({ mediaServers: 1 });
const builds = webBuilds();
let people = null;
try {
  for (const build of builds) build.server = await serveWebVersion(build.dist);
  people = await talkers(builds[0].server.url, stack.serviceUrl);
  console.log(`load average ${loadAverage()}`);
  const results = new Map();
  for (let run = 0; run < runs; run += 1)
    for (const setting of Object.keys(SETTINGS))
      for (const build of run % 2 ? [...builds].reverse() : builds) {
        const key = `${build.name}|${setting}`;
        if (!results.has(key)) results.set(key, []);
        results.get(key).push(await oneRun(build, setting, stack));
      }
  for (const setting of Object.keys(SETTINGS))
    for (const build of builds)
      report(build.name, setting, results.get(`${build.name}|${setting}`));
  console.log(`load average ${loadAverage()}`);
} finally {
  await people?.close();
  for (const build of builds) await build.server?.close();
  stack.stop();
}
