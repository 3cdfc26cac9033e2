// Served as /dfn/polyfills.js: the DeepFilterNet worklet imports it before the glue.
import { installWorkletPolyfills } from "./dfPolyfills";

installWorkletPolyfills(globalThis as unknown as Record<string, unknown>);
