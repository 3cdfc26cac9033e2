#!/usr/bin/env node
// Mouth-to-ear latency: a talker whose microphone is a generated tone, silent but for short
// bursts, and a listener that detects each burst's onset in what its page sends to the
// speakers; both onsets on the machine's one clock, with the same detector. Four paths,
// a burst on each in turn, so that all four meet the same load:
//   client          the web version as users run it (Boris talks, Alice listens) through the
//                   development media server, with the default processing;
//   processing off  the same room, Vera talking with an open microphone and no processing;
//   bare via server two bare pages of the media library alone, in a room of their own on the
//                   same media server, the codec settings the client's talker went out with;
//   direct          two bare pages joined by a direct peer connection, the same settings.
// The figure is client median / direct median; it splits into the media server's hop (bare
// via server / direct) and the client's own share (client / bare via server), and the
// processing-off line shows the microphone chain's. The browser's own capture treatment
// works on capture devices only: it is in none.
//
// Usage: node bench/voice-latency.mjs [--bursts 30]
import { cpus } from "node:os";
import {
  launchVoiceChromium,
  serveWebVersion,
} from "../web/e2e/webVersion.mjs";
import { startVoiceStack } from "../web/e2e/voiceStack.mjs";
import { sleep } from "../web/e2e/desktop/harness.mjs";
import { loadAverage, median, options, verdict } from "./lib/compare.mjs";
import { barePair } from "./lib/barePair.mjs";
import { bareRoomPair } from "./lib/bareRoomPair.mjs";
import {
  burst,
  installRig,
  onsets,
  reception,
  sentCodecs,
} from "./lib/latencyRig.mjs";
import { JitterReadings, bufferWaits } from "./lib/receptionSummary.mjs";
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
  const viaServer = await bareRoomPair(
    browser,
    stack.mediaUrls[0],
    settings,
    installRig,
  );
  const sends = async (page) => (await sentCodecs(page)).join(", ");
  console.log(
    `codec ${codec}, ${STANDARD_BITRATE / 1000} kbit/s, DTX; bare pages send ${await sends(bare.talker)} direct, ${await sends(viaServer.talker)} via the server`,
  );

  const paths = {
    client: { talker: boris, listener: alice },
    "processing off": { talker: vera, listener: alice },
    "bare via server": viaServer,
    direct: bare,
  };
  const names = Object.keys(paths);
  const delays = Object.fromEntries(names.map((n) => [n, []]));
  const missed = Object.fromEntries(names.map((n) => [n, 0]));
  const jitter = Object.fromEntries(
    names.map((n) => [n, new JitterReadings()]),
  );
  const buffersBefore = {};
  for (let round = -WARM_UP; round < bursts; round += 1) {
    for (const [name, path] of Object.entries(paths)) {
      if (round === 0) buffersBefore[name] = await reception(path.listener);
      const delay = await oneBurst(path);
      if (round >= 0) {
        if (delay === null) missed[name] += 1;
        else delays[name].push(delay);
        jitter[name].add(
          await reception(path.talker),
          await reception(path.listener),
        );
      }
      await sleep(BETWEEN_MS);
    }
  }
  const load = loadAverage();
  const medians = {};
  for (const [name, list] of Object.entries(delays)) {
    medians[name] = median(list);
    const heard = list.length
      ? `median ${medians[name].toFixed(1)} ms, range ${Math.min(...list).toFixed(1)}–${Math.max(...list).toFixed(1)} ms, ${list.length} heard`
      : "nothing heard";
    console.log(`${name.padEnd(15)} ${heard}, ${missed[name]} missed`);
  }
  console.log("over the counted bursts, per voice the listener played:");
  for (const [name, path] of Object.entries(paths)) {
    const waits = bufferWaits(
      buffersBefore[name],
      await reception(path.listener),
    )
      .map(
        (w) =>
          `${w.wait.toFixed(0)} (aim ${w.target.toFixed(0)}, least ${w.minimum.toFixed(0)})`,
      )
      .join(", ");
    console.log(
      `  ${name.padEnd(15)} jitter buffer wait ${waits} ms; ${jitter[name].summary()}`,
    );
  }
  const share = (over, under) =>
    delays[over].length && delays[under].length
      ? `${(medians[over] / medians[under]).toFixed(3)} x (${(medians[over] - medians[under]).toFixed(1)} ms)`
      : "– (a path heard nothing)";
  console.log(
    `media server's hop: bare via server / direct ${share("bare via server", "direct")}`,
  );
  console.log(
    `client's own: client / bare via server ${share("client", "bare via server")}; processing off / bare via server ${share("processing off", "bare via server")}`,
  );
  console.log(`load average ${load} on ${cpus().length} cores`);
  const ratio = medians.client / medians.direct;
  const figure = Number.isFinite(ratio)
    ? `${ratio.toFixed(3)}  client ${medians.client.toFixed(1)} ms / direct ${medians.direct.toFixed(1)} ms`
    : "–  the client or the direct pair heard nothing";
  console.log(
    `voice latency ${figure}, medians of ${bursts} bursts  target <= ${TARGET}  ${verdict(ratio <= TARGET)}`,
  );
  await bare.close();
  await viaServer.close();
} finally {
  await browser.close();
  await web.close();
  stack.stop();
}
