// The least a voice can travel through in a browser: two bare pages joined by a direct peer
// connection on loopback, the talker sending its microphone with the given codec settings,
// the listener playing what it receives the way the media library does (a muted element
// keeps the track flowing, a context plays it).

const BLANK = "<!doctype html><title>bare</title>";

async function blankPage(browser, origin, prepare) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.route(`${origin}/bare`, (route) =>
    route.fulfill({ contentType: "text/html", body: BLANK }),
  );
  await prepare(page);
  await page.goto(`${origin}/bare`);
  return page;
}

/** Runs in the page: the codec settings go into the SDP as the media library writes them. */
function mungeScript() {
  window.__withSettings = (sdp, { dtx }) =>
    sdp.replace(/a=fmtp:(\d+) (.*useinbandfec=1.*)/g, (line) =>
      dtx && !line.includes("usedtx") ? `${line};usedtx=1` : line,
    );
  window.__gathered = (pc) =>
    pc.iceGatheringState === "complete"
      ? Promise.resolve()
      : new Promise((done) =>
          pc.addEventListener("icegatheringstatechange", () => {
            if (pc.iceGatheringState === "complete") done();
          }),
        );
}

/**
 * `settings`: { codec: "audio/red" | "audio/opus", maxBitrate, dtx }.
 * `prepare(page)` runs before each page loads (the latency rig).
 */
export async function barePair(browser, origin, settings, prepare) {
  const setUp = async (page) => {
    await prepare(page);
    await page.addInitScript(mungeScript);
  };
  const talker = await blankPage(browser, origin, setUp);
  const listener = await blankPage(browser, origin, setUp);

  const offer = await talker.evaluate(async (settings) => {
    const pc = new RTCPeerConnection();
    window.__pc = pc;
    const stream = await navigator.mediaDevices.getUserMedia({ audio: true });
    const transceiver = pc.addTransceiver(stream.getAudioTracks()[0], {
      direction: "sendonly",
      streams: [stream],
      sendEncodings: [{ maxBitrate: settings.maxBitrate }],
    });
    const { codecs } = RTCRtpSender.getCapabilities("audio");
    const first = codecs.filter((c) => c.mimeType === settings.codec);
    transceiver.setCodecPreferences([
      ...first,
      ...codecs.filter((c) => c.mimeType !== settings.codec),
    ]);
    const offer = await pc.createOffer();
    await pc.setLocalDescription({
      type: "offer",
      sdp: window.__withSettings(offer.sdp, settings),
    });
    await window.__gathered(pc);
    return pc.localDescription.sdp;
  }, settings);

  const answer = await listener.evaluate(
    async ({ offer, settings }) => {
      const pc = new RTCPeerConnection();
      window.__pc = pc;
      pc.ontrack = ({ streams: [stream] }) => {
        const element = new Audio();
        element.srcObject = stream;
        element.muted = true;
        void element.play();
        const context = new AudioContext({ latencyHint: "interactive" });
        context.createMediaStreamSource(stream).connect(context.destination);
        void context.resume();
      };
      await pc.setRemoteDescription({ type: "offer", sdp: offer });
      const answer = await pc.createAnswer();
      await pc.setLocalDescription({
        type: "answer",
        sdp: window.__withSettings(answer.sdp, settings),
      });
      await window.__gathered(pc);
      return pc.localDescription.sdp;
    },
    { offer, settings },
  );
  await talker.evaluate(async (sdp) => {
    await window.__pc.setRemoteDescription({ type: "answer", sdp });
  }, answer);
  await listener.waitForFunction(
    () => window.__pc.connectionState === "connected",
    null,
    { timeout: 30_000 },
  );
  return pagePair(talker, listener);
}

/** A talker and a listener page as the benchmark takes them; `close` ends both, then `after`. */
export function pagePair(talker, listener, after = async () => {}) {
  return {
    talker,
    listener,
    async close() {
      await talker.context().close();
      await listener.context().close();
      await after();
    },
  };
}
