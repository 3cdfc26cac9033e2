import { defineConfig } from "@playwright/test";
import { resolve } from "node:path";
import {
  harnessPort,
  harnessUrl,
  mediaUrls,
  serviceUrls,
  webPort,
  webUrl,
} from "./env";

const here = import.meta.dirname;
const web = resolve(here, "..");
// The built web folder (as vite.config.ts writes it); the service serves the console from it.
const webOut = resolve(web, process.env.PELK_WEB_OUT ?? "../dist");

function service(url: string) {
  const port = new URL(url).port;
  const media = mediaUrls.map((m) => `--media ${m}`).join(" ");
  return {
    command: `node ../../dev/service/main.mjs --host 127.0.0.1 --port ${port} ${media} --web ${webOut}`,
    cwd: here,
    url: `${url}/api/health`,
    reuseExistingServer: false,
    timeout: 15_000,
  };
}

// Media servers report to both service instances, as a deployment's do to its backend.
function mediaServer(url: string) {
  const port = new URL(url).port;
  const hooks = serviceUrls
    .map((s) => `--webhook ${s}/media/webhook`)
    .join(" ");
  return {
    command: `node ../../dev/media/main.mjs --host 127.0.0.1 --port ${port} ${hooks}`,
    cwd: here,
    url: `${url.replace(/^ws/, "http")}/`,
    reuseExistingServer: false,
    timeout: 15_000,
  };
}

// Debian's Chromium, never a downloaded one; the flags keep it off the closed network.
export default defineConfig({
  testDir: here,
  testMatch: "**/*.spec.ts",
  outputDir: resolve(here, "../test-results"),
  fullyParallel: false,
  workers: 1,
  retries: 0,
  reporter: [["list"]],
  // Several people signing in through pages that the development server compiles on demand
  // take a while on a small machine.
  timeout: 60_000,
  use: {
    baseURL: webUrl,
    locale: "ru-RU",
    // The built page talks to the first service instance: it honours this loopback-only
    // override of its API base (see dev/service/README.md).
    storageState: {
      cookies: [],
      origins: [
        {
          origin: webUrl,
          // The first-run microphone setup would cover the page; its own test asks for it.
          localStorage: [
            { name: "pelk:api-base", value: serviceUrls[0] },
            { name: "pelk:mic-setup", value: "done" },
          ],
        },
      ],
    },
    launchOptions: {
      executablePath: process.env.PELK_CHROMIUM ?? "/usr/bin/chromium",
      args: [
        "--no-sandbox",
        "--disable-gpu",
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        // Voice runs between the page and a media server on this machine, with a fake
        // microphone (a tone; tests that need speech give it a file).
        "--allow-loopback-in-peer-connection",
        "--use-fake-ui-for-media-stream",
        "--use-fake-device-for-media-stream",
        "--autoplay-policy=no-user-gesture-required",
        // The support console is opened on the service's own origin, whose port may be on
        // the browser's list of refused ports (5061 is).
        `--explicitly-allowed-ports=${serviceUrls.map((u) => new URL(u).port).join(",")}`,
      ],
    },
  },
  webServer: [
    ...serviceUrls.map(service),
    ...mediaUrls.map(mediaServer),
    {
      command: `npx vite preview --bypass-lock --strictPort --host 127.0.0.1 --port ${webPort}`,
      cwd: web,
      url: `${webUrl}/`,
      reuseExistingServer: false,
      timeout: 30_000,
    },
    {
      // Serves the core's modules as they are, for the harness page that drives the API client.
      command: `npx vite --bypass-lock --strictPort --host 127.0.0.1 --port ${harnessPort}`,
      cwd: web,
      url: harnessUrl,
      reuseExistingServer: false,
      timeout: 30_000,
    },
  ],
});
