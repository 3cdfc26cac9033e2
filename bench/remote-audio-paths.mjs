#!/usr/bin/env node
// What each way of playing remote voices through an audio context costs, and whether the
// context still hears them. Three voices (tones sent over loopback peer connections in the
// page) are received in one Chromium; a second context plays them, each voice's stream also
// given to an audio element that is:
//   muted     playing, muted (what the client does)
//   paused    paused once the context's source was made
//   unplayed  given the stream, never played
//   none      no element at all
//   elements  no context: the elements play unmuted (the bare page's way)
// Each way runs in a browser of its own; printed: what the context hears of each voice (RMS),
// the renderer's output streams (threads) and the tree's CPU time over the window.
//
// Usage: node bench/remote-audio-paths.mjs [--seconds 15] [--ways muted,paused,...]
import { loadavg } from "node:os";
import { launchVoiceChromium } from "../web/e2e/webVersion.mjs";
import { options } from "./lib/compare.mjs";
import {
  childWith,
  threadCounts,
  threadCpuMs,
  treeCpuMs,
} from "./lib/process-cpu.mjs";

const { seconds, ways } = options({
  seconds: 15,
  ways: "muted,paused,unplayed,none,elements",
});

/** Runs in the page: three received voices, played the given way. */
async function receive(way) {
  const send = new AudioContext();
  const play = new AudioContext({ sampleRate: 48000 });
  const heard = [];
  for (let i = 0; i < 3; i++) {
    const tone = send.createOscillator();
    tone.frequency.value = 300 + 100 * i;
    const out = send.createMediaStreamDestination();
    tone.connect(out);
    tone.start();
    const a = new RTCPeerConnection();
    const b = new RTCPeerConnection();
    a.onicecandidate = (e) => e.candidate && b.addIceCandidate(e.candidate);
    b.onicecandidate = (e) => e.candidate && a.addIceCandidate(e.candidate);
    const received = new Promise((done) => (b.ontrack = (e) => done(e.track)));
    a.addTrack(out.stream.getAudioTracks()[0], out.stream);
    await a.setLocalDescription();
    await b.setRemoteDescription(a.localDescription);
    await b.setLocalDescription();
    await a.setRemoteDescription(b.localDescription);
    const track = await received;
    let element = null;
    if (way !== "none") {
      element = new Audio();
      element.srcObject = new MediaStream([track]);
      element.muted = way !== "elements";
      document.body.append(element);
      if (way !== "unplayed") await element.play();
    }
    if (way === "elements") continue;
    const source = play.createMediaStreamSource(new MediaStream([track]));
    const analyser = play.createAnalyser();
    source.connect(analyser).connect(play.destination);
    heard.push(analyser);
    if (way === "paused") element.pause();
  }
  if (way === "elements") await play.close();
  else await play.resume();
  window.heard = () =>
    heard.map((analyser) => {
      const block = new Float32Array(1024);
      analyser.getFloatTimeDomainData(block);
      let sum = 0;
      for (const s of block) sum += s * s;
      return Math.sqrt(sum / block.length).toFixed(2);
    });
}

for (const way of ways.split(",")) {
  const marker = `--remote-audio-paths-${way}`;
  const browser = await launchVoiceChromium([marker]);
  try {
    const page = await browser.newPage();
    await page.evaluate(receive, way);
    await new Promise((done) => setTimeout(done, 3000));
    const root = childWith(marker);
    const cpu = treeCpuMs(root);
    const threads = threadCpuMs(root, { byProcess: true });
    await new Promise((done) => setTimeout(done, seconds * 1000));
    const used = treeCpuMs(root) - cpu;
    const output = "renderer AudioOutputDevi";
    const outputMs =
      (threadCpuMs(root, { byProcess: true }).get(output) ?? 0) -
      (threads.get(output) ?? 0);
    const streams = threadCounts(root, { byProcess: true }).get(output) ?? 0;
    const heard = await page.evaluate(() => window.heard());
    console.log(
      `${way.padEnd(8)} context hears [${heard.join(", ")}]  output streams ${streams} (${outputMs} ms)  tree ${used} ms over ${seconds} s; load ${loadavg()[0].toFixed(1)}`,
    );
  } finally {
    await browser.close();
  }
}
