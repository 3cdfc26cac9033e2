import { spawn } from "node:child_process";
import { createServer } from "node:net";
import { join } from "node:path";

// A private development service with its own media servers, for tests that stop a media
// server or run the desktop client: every process on a free loopback port, ended by `stop`.

const here = import.meta.dirname;

export function freePort() {
  return new Promise((resolvePort, reject) => {
    const server = createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolvePort(port));
    });
  });
}

function launch(script, args, marker) {
  const child = spawn(process.execPath, [join(here, script), ...args], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  const ready = new Promise((resolve, reject) => {
    let seen = "";
    child.stdout.on("data", (data) => {
      seen += data;
      if (seen.includes(marker)) resolve(child);
    });
    child.once("exit", (code) =>
      reject(new Error(`${script} ended early (${code})`)),
    );
  });
  return ready;
}

/**
 * `serviceMedia` orders the media servers the service hands out (a test may put a server
 * of its own among them).
 * @param {{mediaServers?: number, serviceMedia?: (urls: string[]) => string[]}} [options]
 */
export async function startVoiceStack({
  mediaServers = 2,
  serviceMedia = (urls) => urls,
} = {}) {
  const servicePort = await freePort();
  const serviceUrl = `http://127.0.0.1:${servicePort}`;
  const mediaPorts = [];
  for (let i = 0; i < mediaServers; i += 1) mediaPorts.push(await freePort());
  const mediaUrls = mediaPorts.map((port) => `ws://127.0.0.1:${port}`);
  const children = [
    await launch(
      "../../dev/service/main.mjs",
      [
        "--port",
        String(servicePort),
        ...serviceMedia(mediaUrls).flatMap((u) => ["--media", u]),
      ],
      "dev service on",
    ),
  ];
  const launchMedia = (port) =>
    launch(
      "../../dev/media/main.mjs",
      ["--port", String(port), "--webhook", `${serviceUrl}/media/webhook`],
      "dev media server on",
    );
  for (const port of mediaPorts) children.push(await launchMedia(port));
  return {
    serviceUrl,
    mediaUrls,
    /** Ends media server `index` at once, as a crash would: no goodbyes, no webhooks. */
    crashMedia(index) {
      children[index + 1].kill("SIGKILL");
    },
    /** Starts media server `index` again on its address, empty, as after a crash. */
    async restartMedia(index) {
      const old = children[index + 1];
      if (old.exitCode === null && old.signalCode === null) {
        old.kill("SIGKILL");
        await new Promise((resolve) => old.once("exit", resolve));
      }
      children[index + 1] = await launchMedia(mediaPorts[index]);
    },
    stop() {
      for (const child of children)
        if (child.exitCode === null) child.kill("SIGTERM");
    },
  };
}
