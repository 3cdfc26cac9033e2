import { test as base, type LaunchOptions } from "@playwright/test";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

// A fake capture device that plays a spoken phrase (espeak-ng through sox): half a second of
// silence, the phrase, 2.5 s of silence, looped.

function speakPhrase(folder: string) {
  const spoken = join(folder, "spoken.wav");
  const speech = join(folder, "speech.wav");
  execFileSync("espeak-ng", [
    ...["-v", "ru", "-s", "150", "-w", spoken],
    "Проверка микрофона, раз, два, три. Меня хорошо слышно?",
  ]);
  execFileSync("sox", [
    spoken,
    ...["-r", "48000", "-c", "1", "-b", "16", speech],
    ...["norm", "-6", "pad", "0.5", "2.5"],
  ]);
  return speech;
}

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
