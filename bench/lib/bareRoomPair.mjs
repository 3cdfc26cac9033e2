// Two bare pages with the media library alone, joined through a media server in a room of
// their own: the talker publishes its microphone with the given codec settings, the listener
// plays what it receives as the library does when it mixes in a context of the page's (a
// muted element keeps the track flowing, the context plays it). None of the client's code is
// on the way, so this path is the media server's hop and nothing else of ours.
import { copyFileSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { roomToken } from "../../dev/media/roomToken.mjs";
import { serveWebVersion } from "../../web/e2e/webVersion.mjs";
import { pagePair } from "./barePair.mjs";

const library = resolve(
  import.meta.dirname,
  "../../web/node_modules/livekit-client/dist/livekit-client.esm.mjs",
);

const PAGE = `<!doctype html><title>bare room</title>
<script type="module">
  import { Room, RoomEvent, Track, createLocalAudioTrack } from "/livekit-client.js";
  window.talk = async (url, token, settings) => {
    const room = new Room();
    await room.connect(url, token);
    const track = await createLocalAudioTrack();
    await room.localParticipant.publishTrack(track, {
      source: Track.Source.Microphone,
      audioPreset: { maxBitrate: settings.maxBitrate },
      dtx: settings.dtx,
      red: settings.codec === "audio/red",
    });
  };
  window.listen = (url, token) =>
    new Promise((heard, failed) => {
      const audioContext = new AudioContext({ latencyHint: "interactive" });
      const room = new Room({ webAudioMix: { audioContext } });
      room.on(RoomEvent.TrackSubscribed, (track) => {
        if (track.kind !== Track.Kind.Audio) return;
        document.body.append(track.attach());
        void audioContext.resume();
        heard();
      });
      room.connect(url, token).catch(failed);
    });
</script>`;

/**
 * A page from a folder served on loopback (a page the test framework makes up counts as a
 * public origin, which the browser keeps away from the loopback media server).
 */
async function roomPage(browser, origin, prepare) {
  const page = await (await browser.newContext()).newPage();
  await prepare(page);
  await page.goto(`${origin}/`);
  await page.waitForFunction(() => typeof window.listen === "function");
  return page;
}

/**
 * `settings`: { codec, maxBitrate, dtx } as in `barePair`; `prepare(page)` runs before each
 * page loads (the latency rig).
 */
export async function bareRoomPair(browser, mediaUrl, settings, prepare) {
  const folder = mkdtempSync(join(tmpdir(), "pelk-bench-room-"));
  writeFileSync(join(folder, "index.html"), PAGE);
  copyFileSync(library, join(folder, "livekit-client.js"));
  const server = await serveWebVersion(folder);
  const room = `bare-${Date.now()}`;
  const talker = await roomPage(browser, server.url, prepare);
  const listener = await roomPage(browser, server.url, prepare);
  const listenerToken = await roomToken(room, "bare-listener", {
    canPublish: false,
  });
  await listener.evaluate(
    ([url, token]) => {
      window.__heard = window.listen(url, token);
    },
    [mediaUrl, listenerToken],
  );
  const talkerToken = await roomToken(room, "bare-talker");
  await talker.evaluate(
    ([url, token, s]) => window.talk(url, token, s),
    [mediaUrl, talkerToken, settings],
  );
  await listener.evaluate(() => window.__heard);
  return pagePair(talker, listener, async () => {
    await server.close();
    rmSync(folder, { recursive: true, force: true });
  });
}
