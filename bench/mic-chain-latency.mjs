#!/usr/bin/env node
// Where the microphone chain's share of mouth-to-ear latency goes, stage by stage, in
// Debian's Chromium with the built gate worklet. A generated microphone (a 1 kHz tone, silent
// but for 150 ms bursts, on a context of its own as `lib/latencyRig.mjs` makes it) feeds a
// context made as the call's shared one (48 kHz, "interactive"), and one onset detector (the
// rig's: the first sample above −26 dBFS after 300 ms of quiet) listens after each stage.
// Onsets are stamped as render times on the machine's clock (a context's output timestamp
// less its output latency), so contexts with other buffers compare. Per burst, all at once:
//
//   source node, kept         a MediaStreamAudioSourceNode made at the start and kept;
//   source node, reconnected  one cut off for 1 s before each burst and connected again (a
//                             paused chain resumed by reconnecting its node);
//   source node, new          one made 0.3 s before each burst (a paused chain resumed
//                             through a new node);
//   source node, new, hint 0  the same on a context made with `latencyHint: 0`;
//   gate (level only)         the default gate after the kept node, in the same context's
//                             frames: what the worklet itself delays;
//   destination to a context  the gate's output through a MediaStreamAudioDestinationNode,
//                             its track and a source node of a listening context.
//
// Usage: node bench/mic-chain-latency.mjs [--bursts 20]

import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { cpus, tmpdir } from "node:os";
import { join } from "node:path";
import { buildWeb, serveWorklets, webRequire } from "./lib/builtWorklets.mjs";
import { median, options } from "./lib/compare.mjs";
import { ONSET_DETECTOR } from "./lib/latencyRig.mjs";

const { bursts } = options({ bursts: 20 });
const WARM_UP = 2;

// Runs in the page: every stage's delay per burst, ms.
async function measure({ bursts, warmUp }) {
  const rate = 48000;
  const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
  const onsets = {};
  const renderTime = (context, frame) => {
    const { contextTime, performanceTime } = context.getOutputTimestamp();
    return (
      performanceTime +
      (frame / rate - contextTime - context.outputLatency) * 1000
    );
  };
  const contexts = [];
  const makeContext = async (latencyHint) => {
    const context = new AudioContext({ sampleRate: rate, latencyHint });
    await context.audioWorklet.addModule("/onset.js");
    await context.audioWorklet.addModule("/gate.js");
    contexts.push(context);
    return context;
  };
  const detector = (context, name) => {
    onsets[name] = [];
    const node = new AudioWorkletNode(context, "latency-onset");
    node.port.onmessage = ({ data }) =>
      onsets[name].push({ context, frame: data });
    node.connect(context.destination);
    return node;
  };

  const mouth = await makeContext("interactive");
  const tone = new OscillatorNode(mouth, { frequency: 1000 });
  const level = new GainNode(mouth, { gain: 0 });
  const out = mouth.createMediaStreamDestination();
  tone.connect(level).connect(out);
  level.connect(detector(mouth, "mouth"));
  tone.start();
  const track = out.stream.getAudioTracks()[0];
  const sourceOf = (context) =>
    context.createMediaStreamSource(new MediaStream([track]));

  const shared = await makeContext("interactive");
  const fast = await makeContext(0);
  const listener = await makeContext("interactive");
  const kept = sourceOf(shared);
  kept.connect(detector(shared, "source node, kept"));
  const gate = new AudioWorkletNode(shared, "voice-gate", {
    channelCountMode: "max",
  });
  gate.port.postMessage({
    enabled: true,
    thresholdDb: -50,
    holdMs: 300,
    shortRunMs: 40,
    shortHoldMs: 60,
  });
  kept.connect(gate);
  gate.connect(detector(shared, "gate (level only)"));
  const sent = shared.createMediaStreamDestination();
  gate.connect(sent);
  listener
    .createMediaStreamSource(sent.stream)
    .connect(detector(listener, "destination to a context"));
  const reconnected = sourceOf(shared);
  const reconnectedEar = detector(shared, "source node, reconnected");
  const newEar = detector(shared, "source node, new");
  const fastEar = detector(fast, "source node, new, hint 0");
  let fresh = [];

  const rows = [];
  for (let round = -warmUp; round < bursts; round += 1) {
    reconnected.disconnect();
    for (const node of fresh) node.disconnect();
    await sleep(1000);
    reconnected.connect(reconnectedEar);
    fresh = [sourceOf(shared), sourceOf(fast)];
    fresh[0].connect(newEar);
    fresh[1].connect(fastEar);
    await sleep(300);
    const counts = Object.fromEntries(
      Object.entries(onsets).map(([name, list]) => [name, list.length]),
    );
    const at = mouth.currentTime + 0.03;
    level.gain.setValueAtTime(0.5, at);
    level.gain.setValueAtTime(0, at + 0.15);
    await sleep(600);
    if (round < 0) continue;
    const heard = (name) => {
      const onset = onsets[name][counts[name]];
      return onset && renderTime(onset.context, onset.frame);
    };
    const said = heard("mouth");
    const row = {};
    for (const name of Object.keys(onsets))
      if (name !== "mouth") row[name] = heard(name) - said;
    // Within one context its own frames say it exactly.
    const before = onsets["source node, kept"][counts["source node, kept"]];
    const after = onsets["gate (level only)"][counts["gate (level only)"]];
    if (before && after)
      row["gate (level only)"] = ((after.frame - before.frame) / rate) * 1000;
    row["destination to a context"] -= heard("gate (level only)") - said;
    rows.push(row);
  }
  await Promise.all(contexts.map((context) => context.close()));
  return rows;
}

const out = mkdtempSync(join(tmpdir(), "pelk-bench-chain-"));
let browser;
let server;
try {
  await buildWeb(out);
  server = await serveWorklets(out, { "/onset.js": ONSET_DETECTOR });
  const { chromium } = webRequire("@playwright/test");
  browser = await chromium.launch({
    executablePath: process.env.PELK_CHROMIUM ?? "/usr/bin/chromium",
    args: [
      "--no-sandbox",
      "--disable-gpu",
      "--no-first-run",
      "--autoplay-policy=no-user-gesture-required",
    ],
  });
  const page = await browser.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  const rows = await page.evaluate(measure, { bursts, warmUp: WARM_UP });
  const load = readFileSync("/proc/loadavg", "utf8").split(" ").slice(0, 3);
  console.log(
    `load average ${load.join(" ")} on ${cpus().length} cores; ms after the generator, ${bursts} bursts`,
  );
  for (const name of Object.keys(rows[0] ?? {})) {
    const list = rows.map((row) => row[name]).filter(Number.isFinite);
    const heard = list.length
      ? `median ${median(list).toFixed(1)}, range ${Math.min(...list).toFixed(1)}–${Math.max(...list).toFixed(1)}, ${list.length} heard`
      : "nothing heard";
    console.log(`${name.padEnd(26)} ${heard}`);
  }
  const kept = rows.map((row) => row["source node, kept"]);
  console.log(
    `kept source node, burst by burst: ${kept.map((ms) => ms?.toFixed(0) ?? "–").join(" ")}`,
  );
} finally {
  await browser?.close();
  server?.close();
  rmSync(out, { recursive: true, force: true });
}
