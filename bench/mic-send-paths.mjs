#!/usr/bin/env node
// What a silent microphone costs, from capture to the wire. One Chromium per way, its
// microphone a silent capture file (as the CPU in a call bench gives the client), captured
// with the browser's default processing (echo cancellation, suppression, gain control):
//   none      nothing captured (the tree's own floor)
//   captured  captured and held, sent nowhere
//   sent      captured and sent over a loopback peer connection (Opus)
//   gated     captured, through a 48 kHz context whose gain of 0 stands for a closed voice
//             gate, out of a stream destination and sent (the client's way with the gate shut)
//   disabled  as sent, the track disabled (what the media library's mute does)
//   unsent    as sent, then the sender's track replaced by none (the library's upstream pause)
// With `--dtx on` the answer asks the sender for Opus's discontinuous transmission.
// Printed: the tree's CPU over the window, the threads that capture, process and encode,
// and the RTP packets sent a second.
//
// Usage: node bench/mic-send-paths.mjs [--seconds 20] [--dtx on|off] [--ways none,captured,...]
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { loadavg, tmpdir } from "node:os";
import { join } from "node:path";
import {
  launchVoiceChromium,
  serveWebVersion,
} from "../web/e2e/webVersion.mjs";
import { options } from "./lib/compare.mjs";
import { childWith, threadCpuMs, treeCpuMs } from "./lib/process-cpu.mjs";

const { seconds, dtx, ways } = options({
  seconds: 20,
  dtx: "on",
  ways: "none,captured,sent,gated,disabled,unsent",
});

/** Runs in the page: the microphone captured and sent the given way. */
async function send([way, dtx]) {
  if (way === "none") return;
  const mic = await navigator.mediaDevices.getUserMedia({ audio: true });
  if (way === "captured") {
    window.kept = mic;
    return;
  }
  let track = mic.getAudioTracks()[0];
  if (way === "gated") {
    const context = new AudioContext({ sampleRate: 48000 });
    const shut = context.createGain();
    shut.gain.value = 0;
    const out = context.createMediaStreamDestination();
    context.createMediaStreamSource(mic).connect(shut).connect(out);
    await context.resume();
    track = out.stream.getAudioTracks()[0];
  }
  const a = new RTCPeerConnection();
  const b = new RTCPeerConnection();
  a.onicecandidate = (e) => e.candidate && b.addIceCandidate(e.candidate);
  b.onicecandidate = (e) => e.candidate && a.addIceCandidate(e.candidate);
  const sender = a.addTrack(track, new MediaStream([track]));
  await a.setLocalDescription();
  await b.setRemoteDescription(a.localDescription);
  await b.setLocalDescription();
  // The receiver's answer is where Opus's discontinuous transmission is asked for.
  const answer = b.localDescription.sdp;
  await a.setRemoteDescription({
    type: "answer",
    sdp: dtx
      ? answer.replace(/(a=fmtp:\d+ .*useinbandfec=1)/, "$1;usedtx=1")
      : answer,
  });
  if (way === "disabled") track.enabled = false;
  if (way === "unsent") await sender.replaceTrack(null);
  window.packetsSent = async () => {
    let sent = 0;
    (await a.getStats()).forEach((report) => {
      if (report.type === "outbound-rtp") sent += report.packetsSent;
    });
    return sent;
  };
}

const WATCHED = [
  "utility audio AudioProcessing",
  "renderer AudioInputDevic",
  "utility audio FakeAudioInput",
  "renderer ThreadPoolForeg",
  "renderer WebRTC_W_and_N",
  "renderer Realtime AudioW",
];

const folder = mkdtempSync(join(tmpdir(), "pelk-bench-mic-send-"));
const silence = join(folder, "silence.wav");
execFileSync("sox", [
  ...["-n", "-r", "48000", "-c", "1", "-b", "16", silence],
  ...["trim", "0", "3"],
]);
// The microphone is for secure pages: an empty one from the loopback.
writeFileSync(join(folder, "index.html"), "<!doctype html><title>mic</title>");
const server = await serveWebVersion(folder);
try {
  for (const way of ways.split(",")) {
    const marker = `--mic-send-paths-${way}`;
    const browser = await launchVoiceChromium([
      `--use-file-for-fake-audio-capture=${silence}`,
      marker,
    ]);
    try {
      const page = await browser.newPage();
      await page.goto(`${server.url}/`);
      await page.evaluate(send, [way, dtx === "on"]);
      await new Promise((done) => setTimeout(done, 3000));
      const root = childWith(marker);
      const cpu = treeCpuMs(root);
      const threads = threadCpuMs(root, { byProcess: true });
      const packets = await page.evaluate(() => window.packetsSent?.() ?? 0);
      await new Promise((done) => setTimeout(done, seconds * 1000));
      const used = treeCpuMs(root) - cpu;
      const after = threadCpuMs(root, { byProcess: true });
      const sent =
        ((await page.evaluate(() => window.packetsSent?.() ?? 0)) - packets) /
        seconds;
      const split = WATCHED.map(
        (thread) =>
          `${thread.split(" ").at(-1)} ${(after.get(thread) ?? 0) - (threads.get(thread) ?? 0)}`,
      ).join(", ");
      console.log(
        `${way.padEnd(9)} tree ${used} ms over ${seconds} s  packets ${sent.toFixed(1)}/s  (${split}); load ${loadavg()[0].toFixed(1)}`,
      );
    } finally {
      await browser.close();
    }
  }
} finally {
  await server.close();
  rmSync(folder, { recursive: true, force: true });
}
