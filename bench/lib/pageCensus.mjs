// What a page holds of the kinds a voice room makes, counted over the DevTools protocol:
// every live object of each kind, not only those in the document (Runtime.queryObjects
// collects garbage first, so what it finds is what something still keeps).

// Kinds by constructor, with the part of them that is still in use.
const KINDS = {
  audioElements: ["HTMLAudioElement", "(e) => e.isConnected"],
  tracks: ["MediaStreamTrack", "(t) => t.readyState === 'live'"],
  streams: ["MediaStream", "(s) => s.active"],
  contexts: ["AudioContext", "(c) => c.state !== 'closed'"],
  workletNodes: ["AudioWorkletNode"],
  audioNodes: ["AudioNode"],
  receivers: ["RTCRtpReceiver", "(r) => r.track.readyState === 'live'"],
};

async function countOf(page, constructor, inUse = "() => true") {
  const objectGroup = "census";
  try {
    const { result: prototype } = await page.send("Runtime.evaluate", {
      expression: `${constructor}.prototype`,
      objectGroup,
    });
    if (!prototype.objectId) return null;
    const { objects } = await page.send("Runtime.queryObjects", {
      prototypeObjectId: prototype.objectId,
      objectGroup,
    });
    const { result } = await page.send("Runtime.callFunctionOn", {
      objectId: objects.objectId,
      // Subclasses' prototypes (made once the page first uses such an interface) are found
      // too; only instances count.
      functionDeclaration: `function () { const own = this.filter((o) => !Object.hasOwn(o, "constructor")); return [own.length, own.filter(${inUse}).length]; }`,
      returnByValue: true,
      objectGroup,
    });
    const [all, used] = result.value;
    return { all, used };
  } finally {
    await page.send("Runtime.releaseObjectGroup", { objectGroup });
  }
}

/** The counts of `page` (a harness Page), with its DOM counters and JS heap in use. */
export async function pageCensus(page) {
  const counts = {};
  for (const [name, [constructor, inUse]] of Object.entries(KINDS))
    counts[name] = await countOf(page, constructor, inUse);
  const dom = await page.send("Memory.getDOMCounters").catch(() => null);
  const { usedSize } = await page.send("Runtime.getHeapUsage");
  const inDocument = await page.evaluate(
    "document.getElementsByTagName('*').length",
  );
  return { ...counts, dom, inDocument, heap: usedSize };
}

const pair = (count, what) =>
  count ? `${what} ${count.all} (${count.used})` : `${what} ?`;
const one = (count, what) => (count ? `${what} ${count.all}` : `${what} ?`);

/** One line of a census. */
export function censusLine(c) {
  return [
    c.dom
      ? `DOM nodes ${c.dom.nodes} (${c.inDocument} elements in the document), listeners ${c.dom.jsEventListeners}`
      : `${c.inDocument} elements in the document`,
    pair(c.audioElements, "audio elements (in the document)"),
    pair(c.tracks, "tracks (live)"),
    pair(c.streams, "streams (active)"),
    pair(c.receivers, "receivers (live)"),
    pair(c.contexts, "audio contexts (open)"),
    one(c.workletNodes, "worklet nodes"),
    one(c.audioNodes, "audio nodes"),
    `JS heap ${(c.heap / 1024 / 1024).toFixed(1)} MiB`,
  ].join(", ");
}
