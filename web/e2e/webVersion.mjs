// The built web version served over loopback as its host would, and a browser for its users
// in voice rooms: for tests and benchmarks that put people beside the desktop client.
import { createReadStream, existsSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, resolve } from "node:path";
import { chromium } from "@playwright/test";

const TYPES = {
  ".html": "text/html",
  ".js": "text/javascript",
  ".css": "text/css",
  ".wasm": "application/wasm",
  ".svg": "image/svg+xml",
  ".woff2": "font/woff2",
  ".woff": "font/woff",
  ".json": "application/json",
};

/** Serves `dist` on a free port; answers its base address and a close function. */
export async function serveWebVersion(dist) {
  const root = resolve(dist);
  const server = createServer((req, res) => {
    const path = new URL(req.url ?? "/", "http://web").pathname;
    const file = resolve(join(root, path === "/" ? "index.html" : path));
    if (!file.startsWith(root + "/") || !existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, {
      "Content-Type": TYPES[extname(file)] ?? "application/octet-stream",
    });
    createReadStream(file).pipe(res);
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  return {
    url: `http://127.0.0.1:${server.address().port}`,
    close: () => new Promise((done) => server.close(done)),
  };
}

/** Debian's Chromium with a fake microphone (a tone, or `extraArgs`' capture file). */
export function launchVoiceChromium(extraArgs = []) {
  return chromium.launch({
    executablePath: process.env.PELK_CHROMIUM ?? "/usr/bin/chromium",
    args: [
      "--no-sandbox",
      "--disable-gpu",
      "--allow-loopback-in-peer-connection",
      "--use-fake-ui-for-media-stream",
      "--use-fake-device-for-media-stream",
      "--autoplay-policy=no-user-gesture-required",
      ...extraArgs,
    ],
  });
}
