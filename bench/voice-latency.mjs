#!/usr/bin/env node
// Mouth-to-ear latency: a talker whose microphone is a generated tone, silent but for short
// bursts, and a listener that detects each burst's onset in what its page sends to the
// speakers; both onsets on the machine's one clock, with the same detector. Three paths,
// a burst on each in turn, so that all three meet the same load:
//   client          the web version as users run it (Boris talks, Alice listens) through the
//                   development media server, with the default processing;
//   processing off  the same room, Vera talking with an open microphone and no processing;
//   direct          two bare pages joined by a direct peer connection, the codec settings
//                   the client's talker went out with.
// The figure is client median / direct median; the processing-off line shows the chain's own
// share. The browser's own capture treatment works on capture devices only: it is in none.
//
// Usage: node bench/voice-latency.mjs [--bursts 30]
import {
  launchVoiceChromium,
  serveWebVersion,
} from "../web/e2e/webVersion.mjs";
import { startVoiceStack } from "../web/e2e/voiceStack.mjs";
import { sleep } from "../web/e2e/desktop/harness.mjs";
import { median, options, verdict } from "./lib/compare.mjs";
import { barePair } from "./lib/barePair.mjs";
import {
  burst,
  installRig,
  jitterBuffers,
  onsets,
  sentCodecs,
} from "./lib/latencyRig.mjs";
import { dist } from "./lib/voiceSetup.mjs";
import { PEOPLE, joinRoom, signIn } from "./lib/voicePeople.mjs";

const TARGET = 1.5;
const WARM_UP = 3;
const HEARD_WITHIN_MS = 1500;
// Enough for the 150 ms burst and the detector's 300 ms of quiet on the shared listener.
const BETWEEN_MS = 700;
const STANDARD_BITRATE = 48_000;
const { bursts } = options({ bursts: 30 });

async function waitForNew(page, kind, count, after, within) {
  const until = Date.now() + within;
  while (Date.now() < until) {
    const found = (await onsets(page, kind))
      .slice(count)
      .find((at) => at > after);
    if (found !== undefined) return found;
    await sleep(20);
  }
  return null;
}

/** One burst from talker to listener: the delay in ms, or null when nothing came. */
async function oneBurst({ talker, listener }) {
  const mouthCount = (await onsets(talker, "mouth")).length;
  const earCount = (await onsets(listener, "ear")).length;
  await burst(talker);
  const said = await waitForNew(talker, "mouth", mouthCount, 0, 2000);
  if (said === null) throw new Error("the generated microphone did not sound");
  const heard = await waitForNew(
    listener,
    "ear",
    earCount,
    said,
    HEARD_WITHIN_MS,
  );
  return heard === null ? null : heard - said;
}

const processingOff = async (page) =>
  page.addInitScript(() => {
    localStorage.setItem(
      "ramb-lora:audio",
      JSON.stringify({
        echoCancellation: false,
        noiseSuppression: false,
        autoGainControl: false,
      }),
    );
    localStorage.setItem("ramb-lora:input-mode", "voice");
  });

const stack = await startVoiceStack({ mediaServers: 1 });
const web = await serveWebVersion(dist);
const browser = await launchVoiceChromium();
try {
  const person = async (who, more = async () => {}) => {
    const page = await signIn(browser, web.url, stack.serviceUrl, who, {
      contextOptions: { bypassCSP: true },
      prepare: async (p) => {
        await installRig(p);
        await more(p);
      },
    });
    await joinRoom(page);
    return page;
  };
  const alice = await person(PEOPLE.alice);
  const boris = await person(PEOPLE.boris);
  const vera = await person(PEOPLE.vera, processingOff);
  // Once something went out, the talker's connection knows its codec.
  await burst(boris);
  await sleep(1000);
  const [codec = "audio/opus"] = await sentCodecs(boris);
  const settings = { codec, maxBitrate: STANDARD_BITRATE, dtx: true };
  const bare = await barePair(browser, web.url, settings, installRig);
  console.log(
    `codec ${codec}, ${STANDARD_BITRATE / 1000} kbit/s, DTX; bare pair sends ${(await sentCodecs(bare.talker)).join(", ")}`,
  );

  const paths = {
    client: { talker: boris, listener: alice },
    "processing off": { talker: vera, listener: alice },
    direct: bare,
  };
  const delays = Object.fromEntries(Object.keys(paths).map((n) => [n, []]));
  const missed = Object.fromEntries(Object.keys(paths).map((n) => [n, 0]));
  for (let round = -WARM_UP; round < bursts; round += 1) {
    for (const [name, path] of Object.entries(paths)) {
      const delay = await oneBurst(path);
      if (round >= 0) {
        if (delay === null) missed[name] += 1;
        else delays[name].push(delay);
      }
      await sleep(BETWEEN_MS);
    }
  }
  const load = (await import("node:os")).loadavg()[0].toFixed(1);
  const medians = {};
  for (const [name, list] of Object.entries(delays)) {
    medians[name] = median(list);
    console.log(
      `${name.padEnd(14)} median ${medians[name].toFixed(1)} ms, range ${Math.min(...list).toFixed(1)}–${Math.max(...list).toFixed(1)} ms, ${list.length} heard, ${missed[name]} missed`,
    );
  }
  const waits = async (page) =>
    (await jitterBuffers(page)).map((ms) => ms.toFixed(0)).join(", ");
  console.log(
    `mean jitter buffer wait: client listener ${await waits(alice)} ms (one a voice), direct listener ${await waits(bare.listener)} ms`,
  );
  const ratio = medians.client / medians.direct;
  console.log(
    `processing off ${(medians["processing off"] / medians.direct).toFixed(3)} x direct (${medians["processing off"].toFixed(1)} ms); load average ${load}`,
  );
  console.log(
    `voice latency ${ratio.toFixed(3)}  client ${medians.client.toFixed(1)} ms / direct ${medians.direct.toFixed(1)} ms, medians of ${bursts} bursts  target <= ${TARGET}  ${verdict(ratio <= TARGET)}`,
  );
  await bare.close();
} finally {
  await browser.close();
  await web.close();
  stack.stop();
}
