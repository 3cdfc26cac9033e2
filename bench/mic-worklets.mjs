#!/usr/bin/env node
// What each microphone-chain worklet costs on the audio thread, as a fraction of real time.
//
// Builds web/ into a temporary folder (dist/ is left alone), serves it on loopback and, in
// Debian's Chromium, renders 60 s of 48 kHz audio through each worklet in an
// OfflineAudioContext. The baseline is the same graph with pass-through worklets in place of
// the measured ones, rendered in the same round: cost = (worklet − baseline) / 60 s, in CPU
// time of the browser's processes (from /proc, 10 ms ticks), so that other work on a busy
// machine does not count; wall time is printed beside it. Each figure is the median of the
// rounds' costs; the rounds alternate their order.
//
// RNNoise in front of a speech-only gate runs once: the gate takes the denoiser's speech
// probabilities. "rnnoise+gate" against "rnnoise" alone shows what the gate adds to it
// (target: at most 1.25 times); "rnnoise+own" is the same chain with the gate running its
// own detector, the two passes that the link saves.
//
// Usage: node bench/mic-worklets.mjs [--runs N]

import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { cpus, tmpdir } from "node:os";
import { join } from "node:path";
import { buildWeb, serveWorklets, webRequire } from "./lib/builtWorklets.mjs";
import { median, options } from "./lib/compare.mjs";
import { cpuMs } from "./lib/process-cpu.mjs";
import { descendants } from "./lib/process-memory.mjs";

const { runs } = options({ runs: 5 });
const SECONDS = 60;

const CASES = [
  { name: "gate", target: 0.5 },
  { name: "leveler", target: 0.5 },
  { name: "rnnoise", target: 3 },
  { name: "rnnoise+gate", target: 3 },
  { name: "rnnoise+own", target: 6 },
  { name: "retro", target: 0.5 },
];
/** One RNNoise pass: the denoiser with the speech-only gate against the denoiser alone. */
const ONE_PASS = { with: "rnnoise+gate", alone: "rnnoise", target: 1.25 };

/** utime + stime of every process this one started (the browser's), ms. */
const browserCpuMs = () => cpuMs(descendants(process.pid).slice(1));

// Runs in the page: one 60 s render of a case, or of its baseline: wall and CPU time, ms.
async function renderOnce({ name, baseline, seconds }) {
  const rate = 48000;
  const context = new OfflineAudioContext(1, seconds * rate, rate);
  for (const url of [
    "/pass.js",
    "/gate.js",
    "/leveler.js",
    "/retro.js",
    "/rnnoise.js",
  ])
    await context.audioWorklet.addModule(url);
  // Speech-like bursts: 300 ms of noise at changing levels, 200 ms of quiet.
  const buffer = context.createBuffer(1, rate * 2, rate);
  const samples = buffer.getChannelData(0);
  let seed = 1;
  for (let i = 0; i < samples.length; i++) {
    seed = (seed * 16807) % 2147483647;
    const loud =
      i % 24000 < 14400 ? (0.3 * (1 + ((i / 24000) | 0))) / 4 : 0.001;
    samples[i] = (seed / 2147483647 - 0.5) * loud;
  }
  const source = context.createBufferSource();
  source.buffer = buffer;
  source.loop = true;
  const node = (processor, options = {}) =>
    new AudioWorkletNode(context, baseline ? "bench-pass" : processor, options);
  const gateSettings = {
    enabled: true,
    thresholdDb: -50,
    holdMs: 300,
    shortRunMs: 40,
    shortHoldMs: 60,
  };
  let chain;
  let settings = [];
  if (name === "gate") {
    chain = [node("voice-gate")];
    settings = [[chain[0], gateSettings]];
  } else if (name === "leveler") {
    chain = [node("pelk-leveler", { processorOptions: { enabled: true } })];
  } else if (name === "retro") {
    chain = [node("pelk-retro-buffer", { processorOptions: { seconds: 60 } })];
  } else {
    const wasmBinary = await (await fetch("/rnnoise.wasm")).arrayBuffer();
    const linked = name === "rnnoise+gate";
    const speechLink = "bench-rnnoise";
    chain = [
      node("pelk-rnnoise", {
        processorOptions: {
          maxChannels: 1,
          wasmModule: await WebAssembly.compile(wasmBinary),
          ...(linked ? { speechLink } : {}),
        },
        channelCount: 1,
        channelCountMode: "explicit",
      }),
    ];
    if (name !== "rnnoise") {
      chain.push(node("voice-gate"));
      const detector = linked
        ? { speechLink }
        : { speechModule: await WebAssembly.compile(wasmBinary) };
      settings = [
        [
          chain[1],
          {
            ...gateSettings,
            speechOnly: true,
            speechOpen: 0.5,
            speechFrames: 2,
            speechKeepMs: 300,
            speechDelayFrames: 2,
            ...detector,
          },
        ],
      ];
    }
  }
  let last = source;
  for (const next of chain) last = last.connect(next);
  last.connect(context.destination);
  source.start();
  // Settings reach the audio thread while the render waits at its first step.
  let started = 0;
  let cpuStarted = 0;
  context.suspend(128 / rate).then(async () => {
    for (const [target, message] of settings) target.port.postMessage(message);
    await new Promise((done) => setTimeout(done, 200));
    cpuStarted = await window.benchCpuMs();
    started = performance.now();
    await context.resume();
  });
  await context.startRendering();
  const wallMs = performance.now() - started;
  return { wallMs, cpuMs: (await window.benchCpuMs()) - cpuStarted };
}

const out = mkdtempSync(join(tmpdir(), "pelk-bench-mic-"));
let browser;
let server;
try {
  await buildWeb(out);
  server = await serveWorklets(out, {
    "/pass.js": `registerProcessor("bench-pass", class extends AudioWorkletProcessor {
      process([input], [output]) {
        if (input[0]) output[0].set(input[0]);
        return true;
      }
    });`,
  });
  const { chromium } = webRequire("@playwright/test");
  browser = await chromium.launch({
    executablePath: process.env.PELK_CHROMIUM ?? "/usr/bin/chromium",
    args: ["--no-sandbox", "--disable-gpu", "--no-first-run"],
  });
  const page = await browser.newPage();
  await page.exposeFunction("benchCpuMs", browserCpuMs);
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  const times = Object.fromEntries(
    CASES.map((c) => [c.name, { worklet: [], baseline: [] }]),
  );
  // One uncounted render of each: the first ones pay for the browser's own warming up.
  for (const { name } of CASES)
    await page.evaluate(renderOnce, { name, baseline: false, seconds: 5 });
  for (let round = 0; round < runs; round++) {
    for (const { name } of CASES) {
      const order = round % 2 ? [true, false] : [false, true];
      for (const baseline of order) {
        const { wallMs, cpuMs } = await page.evaluate(renderOnce, {
          name,
          baseline,
          seconds: SECONDS,
        });
        times[name][baseline ? "baseline" : "worklet"].push(cpuMs);
        console.log(
          `round ${round + 1}  ${name.padEnd(13)} ${baseline ? "baseline" : "worklet "} cpu ${cpuMs.toFixed(0)} ms, wall ${wallMs.toFixed(0)} ms`,
        );
      }
    }
  }
  const figures = CASES.map(({ name, target }) => {
    const { worklet, baseline } = times[name];
    // Each round's worklet against its own baseline, rendered right beside it.
    const costs = worklet.map((ms, round) => ms - baseline[round]);
    const share = (100 * median(costs)) / (SECONDS * 1000);
    return { name, target, share };
  });
  console.log();
  const load = readFileSync("/proc/loadavg", "utf8").split(" ").slice(0, 3);
  console.log(`load average ${load.join(" ")} on ${cpus().length} cores`);
  for (const { name, target, share } of figures)
    console.log(
      `${name.padEnd(13)} ${share.toFixed(3)} % of real time (target ≤ ${target} %) ${share <= target ? "ok" : "OVER"}`,
    );
  const share = (name) => figures.find((f) => f.name === name).share;
  const onePass = share(ONE_PASS.with) / share(ONE_PASS.alone);
  console.log(
    `one RNNoise pass: ${ONE_PASS.with} / ${ONE_PASS.alone} = ${onePass.toFixed(2)} (target ≤ ${ONE_PASS.target}) ${onePass <= ONE_PASS.target ? "ok" : "OVER"}`,
  );
  console.log(
    "mic worklets  " +
      figures
        .map(
          ({ name, target, share }) =>
            `${name} ${share.toFixed(2)} % (≤ ${target} %)`,
        )
        .join(", ") +
      `, ${ONE_PASS.with} / ${ONE_PASS.alone} ${onePass.toFixed(2)} (≤ ${ONE_PASS.target})`,
  );
} finally {
  await browser?.close();
  server?.close();
  rmSync(out, { recursive: true, force: true });
}
