import { test as base, type LaunchOptions } from "@playwright/test";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { speakPhrase } from "./speechFile.mjs";

// Tests whose fake capture device plays a spoken phrase, looped.

/** Tests whose browser's microphone speaks the phrase. */
export const speechTest = base.extend<
  object,
  { speechWav: string; launchOptions: LaunchOptions }
>({
  speechWav: [
    async ({}, use) => {
      const folder = mkdtempSync(join(tmpdir(), "pelk-speech-"));
      try {
        await use(speakPhrase(folder));
      } finally {
        rmSync(folder, { recursive: true, force: true });
      }
    },
    { scope: "worker" },
  ],
  launchOptions: [
    async ({ launchOptions, speechWav }, use) =>
      use({
        ...launchOptions,
        args: [
          ...(launchOptions.args ?? []),
          `--use-file-for-fake-audio-capture=${speechWav}`,
        ],
      }),
    { scope: "worker" },
  ],
});
