import { defineConfig } from "@playwright/test";
import { resolve } from "node:path";

const here = import.meta.dirname;
const webPort = Number(process.env.PELK_E2E_WEB_PORT ?? 4517);

// Debian's Chromium, never a downloaded one; the flags keep it off the closed network.
export default defineConfig({
  testDir: here,
  testMatch: "**/*.spec.ts",
  outputDir: resolve(here, "../test-results"),
  fullyParallel: false,
  workers: 1,
  retries: 0,
  reporter: [["list"]],
  timeout: 30_000,
  use: {
    baseURL: `http://127.0.0.1:${webPort}`,
    locale: "ru-RU",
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
      ],
    },
  },
  webServer: {
    command: `npx vite preview --strictPort --host 127.0.0.1 --port ${webPort}`,
    cwd: resolve(here, ".."),
    url: `http://127.0.0.1:${webPort}/`,
    reuseExistingServer: false,
    timeout: 30_000,
  },
});
