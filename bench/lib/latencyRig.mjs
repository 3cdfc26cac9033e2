// What the latency benchmark puts into every page before its own scripts run: a generated
// microphone (a 1 kHz tone, silent until a burst is asked for) handed out in place of the
// capture device, and one onset detector, used on both ends. The detector hears the
// generator itself in the talker's page ("mouth") and everything a page sends to its
// speakers in the listener's ("ear"): every node connected to a context's destination is
// also connected to it. Onsets are stamped on the machine's clock.

/**
 * The onset detector, an audio worklet module registering "latency-onset": it posts the
 * context frame of the first sample above −26 dBFS after 300 ms of quiet.
 */
export const ONSET_DETECTOR = `registerProcessor("latency-onset", class extends AudioWorkletProcessor {
  constructor() { super(); this.quiet = Infinity; }
  process(inputs) {
    const channel = inputs[0] && inputs[0][0];
    if (!channel) { this.quiet += 128; return true; }
    for (let i = 0; i < channel.length; i += 1) {
      if (Math.abs(channel[i]) > 0.05) {
        if (this.quiet >= sampleRate * 0.3) this.port.postMessage(currentFrame + i);
        this.quiet = 0;
      } else this.quiet += 1;
    }
    return true;
  }
});`;

/** Runs inside the page, before anything else; self-contained but for the detector's source. */
function latencyRig(DETECTOR) {
  if (window.__latency) return;
  const connect = AudioNode.prototype.connect;
  const onsets = { mouth: [], ear: [] };
  const modules = new WeakMap();
  const ears = new WeakMap();

  // A frame of the context's time on the machine's clock, through the context's own map of
  // its time to the page's; a context that gives none yet counts the message's arrival.
  const stamp = (context, frame) => {
    const { contextTime, performanceTime } = context.getOutputTimestamp();
    const now = performance.timeOrigin + performance.now();
    if (!performanceTime) return now;
    return (
      performance.timeOrigin +
      performanceTime +
      (frame / context.sampleRate - contextTime) * 1000
    );
  };
  const detector = async (context, kind) => {
    if (!modules.has(context)) {
      const url = URL.createObjectURL(
        new Blob([DETECTOR], { type: "text/javascript" }),
      );
      modules.set(context, context.audioWorklet.addModule(url));
    }
    await modules.get(context);
    const node = new AudioWorkletNode(context, "latency-onset");
    node.port.onmessage = ({ data: frame }) =>
      onsets[kind].push(stamp(context, frame));
    connect.call(node, context.destination);
    return node;
  };

  AudioNode.prototype.connect = function (target, ...rest) {
    const result = connect.call(this, target, ...rest);
    if (target instanceof AudioDestinationNode) {
      const context = target.context;
      if (!ears.has(context)) ears.set(context, detector(context, "ear"));
      void ears.get(context).then((ear) => connect.call(this, ear));
    }
    return result;
  };

  let mouth = null;
  const generator = () => {
    if (!mouth) {
      const context = new AudioContext({ sampleRate: 48000 });
      const tone = new OscillatorNode(context, { frequency: 1000 });
      const gain = new GainNode(context, { gain: 0 });
      const out = context.createMediaStreamDestination();
      connect.call(tone, gain);
      connect.call(gain, out);
      tone.start();
      const ready = detector(context, "mouth").then((node) =>
        connect.call(gain, node),
      );
      mouth = { context, gain, out, ready };
    }
    return mouth;
  };

  const devices = navigator.mediaDevices;
  const capture = devices.getUserMedia.bind(devices);
  devices.getUserMedia = async (constraints) => {
    if (!constraints || !constraints.audio) return capture(constraints);
    const { context, out, ready } = generator();
    await context.resume();
    await ready;
    const tracks = out.stream.getAudioTracks().map((t) => t.clone());
    if (constraints.video)
      tracks.push(...(await capture({ video: constraints.video })).getTracks());
    return new MediaStream(tracks);
  };

  // Every peer connection, so the benchmark can read which codec went out.
  const Native = RTCPeerConnection;
  const connections = [];
  window.RTCPeerConnection = function (...args) {
    const pc = new Native(...args);
    connections.push(pc);
    return pc;
  };
  window.RTCPeerConnection.prototype = Native.prototype;
  Object.setPrototypeOf(window.RTCPeerConnection, Native);

  window.__latency = {
    onsets,
    /** A 150 ms burst, 30 ms from now; resolves once it is scheduled. */
    async burst() {
      const { context, gain, ready } = generator();
      await context.resume();
      await ready;
      const at = context.currentTime + 0.03;
      gain.gain.setValueAtTime(0.5, at);
      gain.gain.setValueAtTime(0, at + 0.15);
    },
    /** The codecs of the audio this page sends. */
    async sentCodecs() {
      const codecs = new Set();
      for (const pc of connections) {
        if (pc.connectionState === "closed") continue;
        const stats = await pc.getStats();
        for (const entry of stats.values())
          if (entry.type === "outbound-rtp" && entry.kind === "audio")
            codecs.add(stats.get(entry.codecId)?.mimeType ?? "?");
      }
      return [...codecs];
    },
    /**
     * What the receiving engine says of each voice this page receives (its buffer's sums,
     * which grow with every sample played, and the arrival jitter it measures, RFC 3550),
     * and what the far end's reports say of the jitter of what this page sends.
     */
    async reception() {
      const received = [];
      const sent = [];
      for (const pc of connections) {
        if (pc.connectionState === "closed") continue;
        for (const entry of (await pc.getStats()).values()) {
          if (entry.kind !== "audio") continue;
          if (
            entry.type === "inbound-rtp" &&
            entry.jitterBufferEmittedCount > 0
          )
            received.push({
              ssrc: entry.ssrc,
              packets: entry.packetsReceived,
              emitted: entry.jitterBufferEmittedCount,
              delay: entry.jitterBufferDelay,
              target: entry.jitterBufferTargetDelay,
              minimum: entry.jitterBufferMinimumDelay,
              jitterMs: entry.jitter * 1000,
            });
          if (entry.type === "remote-inbound-rtp")
            sent.push({ ssrc: entry.ssrc, jitterMs: entry.jitter * 1000 });
        }
      }
      return { received, sent };
    },
  };
}

/** Installs the rig in a page; call before the page loads. */
export function installRig(page) {
  return page.addInitScript(latencyRig, ONSET_DETECTOR);
}

/** Onsets a page detected so far, of one kind, machine clock in ms. */
export function onsets(page, kind) {
  return page.evaluate((k) => window.__latency.onsets[k].slice(), kind);
}

export const burst = (page) => page.evaluate(() => window.__latency.burst());
export const sentCodecs = (page) =>
  page.evaluate(() => window.__latency.sentCodecs());
export const reception = (page) =>
  page.evaluate(() => window.__latency.reception());
