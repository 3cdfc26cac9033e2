#!/usr/bin/env node
// Memory over time: the client signed in and in the voice channel with Boris and Vera
// talking, while Boris writes into the open text channel once a second and Vera leaves and
// rejoins every half minute. The tree's Pss is read every 5 s; a minute's figure is the median
// of its readings, which evens out the garbage collector's swings. The figure is the last
// minute's over the first minute's: a leak shows as growth here. The client alone, no bare window: the ratio is
// of the client with itself.
//
// Usage: node bench/voice-memory-growth.mjs [--minutes 10]
import { sleep } from "../web/e2e/desktop/harness.mjs";
import { startDisplay } from "../web/e2e/desktop/display.mjs";
import { binary } from "../web/e2e/desktop/harness.mjs";
import { median, options, verdict } from "./lib/compare.mjs";
import { Launched } from "./lib/launch.mjs";
import { treeMemory } from "./lib/process-memory.mjs";
import { WORKSPACE_SHOWN } from "./lib/signedInProfile.mjs";
import { poster, talkers } from "./lib/voicePeople.mjs";
import { signedInSetup } from "./lib/voiceSetup.mjs";
import { joinVoice } from "./lib/workspaceActions.mjs";

const TARGET = 1.05;
const REJOIN_EVERY_MS = 30_000;
const READ_EVERY_MS = 5_000;
const { minutes } = options({ minutes: 10 });
const mib = (kib) => kib / 1024;

const display = await startDisplay();
let people = null;
const setup = await signedInSetup(display.name, async ({ serviceUrl, web }) => {
  people = await talkers(web, serviceUrl);
  const writing = await poster(serviceUrl);
  return {
    finish: async () => {
      const { sent, failed } = writing.stop();
      console.log(`messages written ${sent}, failed ${failed}`);
      await people.close();
    },
  };
});
const client = new Launched({
  program: binary,
  display: display.name,
  ...setup.launch("pelk"),
});
try {
  await client.start();
  await client.shownAt("the workspace", WORKSPACE_SHOWN);
  await joinVoice(client, 3);
  const started = Date.now();
  let rejoins = 0;
  let nextRejoin = started + REJOIN_EVERY_MS;
  const atMinute = [];
  for (let minute = 1; minute <= minutes; minute++) {
    const readings = [];
    let nextRead = Date.now();
    while (Date.now() < started + minute * 60_000) {
      if (Date.now() >= nextRejoin) {
        await people.leaveAndRejoin("vera");
        rejoins += 1;
        nextRejoin += REJOIN_EVERY_MS;
      }
      if (Date.now() >= nextRead) {
        readings.push(treeMemory(client.process.pid));
        nextRead += READ_EVERY_MS;
      }
      await sleep(250);
    }
    const pss = median(readings.map((r) => mib(r.pss)));
    const own = median(readings.map((r) => mib(r.private)));
    atMinute.push(pss);
    console.log(
      `growth minute ${minute}: Pss ${pss.toFixed(1)} MiB, private ${own.toFixed(1)} MiB (medians of ${readings.length} readings; Pss ${Math.min(...readings.map((r) => mib(r.pss))).toFixed(0)}–${Math.max(...readings.map((r) => mib(r.pss))).toFixed(0)}), ${rejoins} rejoins so far`,
    );
  }
  const ratio = atMinute.at(-1) / atMinute[0];
  console.log(
    `voice memory growth ${ratio.toFixed(3)}  Pss ${atMinute.at(-1).toFixed(1)} MiB in minute ${minutes} / ${atMinute[0].toFixed(1)} MiB in minute 1  target <= ${TARGET}  ${verdict(ratio <= TARGET)}`,
  );
} finally {
  await client.stop();
  client.cleanup();
  await setup.finish();
  display.stop();
}
