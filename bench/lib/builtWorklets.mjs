// The microphone chain's worklets as the build emits them, built into a folder of the
// benchmark's own and served on loopback (an audio worklet needs a secure origin).

import { readFileSync, readdirSync } from "node:fs";
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { join, resolve } from "node:path";

const web = resolve(import.meta.dirname, "../../web");
/** Resolves packages as the web front end does (vite, Playwright). */
export const webRequire = createRequire(join(web, "package.json"));

export async function buildWeb(outDir) {
  const { build } = await import(webRequire.resolve("vite"));
  process.env.PELK_WEB_OUT = outDir;
  await build({ root: web, logLevel: "error" });
}

/**
 * Serves the built gate, leveler, retro buffer and RNNoise worklets and RNNoise's SIMD
 * WebAssembly at /gate.js, /leveler.js, /retro.js, /rnnoise.js and /rnnoise.wasm, an empty
 * page at /, and `scripts` (path → source) beside them.
 */
export function serveWorklets(folder, scripts = {}) {
  const assets = readdirSync(join(folder, "assets"));
  const pick = (prefix) => {
    const file = assets.find((name) => name.startsWith(prefix + "-"));
    if (!file) throw new Error(`no ${prefix} in the build`);
    return readFileSync(join(folder, "assets", file));
  };
  const files = {
    "/gate.js": ["text/javascript", pick("voiceGateWorklet")],
    "/leveler.js": ["text/javascript", pick("levelerWorklet")],
    "/retro.js": ["text/javascript", pick("retroWorklet")],
    "/rnnoise.js": ["text/javascript", pick("rnnoiseWorklet")],
    "/rnnoise.wasm": ["application/wasm", pick("rnnoise_simd")],
    "/": ["text/html", "<!doctype html><title>bench</title>"],
  };
  for (const [path, source] of Object.entries(scripts))
    files[path] = ["text/javascript", source];
  const server = createServer((request, response) => {
    const file = files[request.url];
    if (!file) return void response.writeHead(404).end();
    response.writeHead(200, { "Content-Type": file[0] }).end(file[1]);
  });
  return new Promise((done) =>
    server.listen(0, "127.0.0.1", () => done(server)),
  );
}
