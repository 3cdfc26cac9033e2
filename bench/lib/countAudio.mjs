// The page's audio contexts and worklet nodes, counted by a hook that runs before its scripts.

/** Counts the page's audio contexts and worklet nodes; runs before the page's scripts. */
export function countAudio() {
  const made = [];
  let worklets = 0;
  const Context = window.AudioContext;
  window.AudioContext = class extends Context {
    constructor(options) {
      super(options);
      made.push(this);
    }
  };
  const Worklet = window.AudioWorkletNode;
  window.AudioWorkletNode = class extends Worklet {
    constructor(...args) {
      super(...args);
      worklets += 1;
    }
  };
  // The contexts themselves, for a probe that reads their state and latency.
  window.benchAudioContexts = made;
  window.benchAudio = () => ({
    contexts: made.length,
    running: made.filter((c) => c.state === "running").length,
    open: made.filter((c) => c.state !== "closed").length,
    worklets,
  });
}
