// Each worklet is emitted as a standalone script: the worklet scope cannot share chunks.
import voiceGateWorklet from "../worklets/voiceGateWorklet.ts?worker&url";
import levelerWorklet from "../worklets/levelerWorklet.ts?worker&url";
import retroWorklet from "../worklets/retroWorklet.ts?worker&url";
import rnnoiseWorklet from "../worklets/rnnoiseWorklet.ts?worker&url";

export const WORKLET_URLS = {
  voiceGate: voiceGateWorklet,
  leveler: levelerWorklet,
  retro: retroWorklet,
  rnnoise: rnnoiseWorklet,
};
