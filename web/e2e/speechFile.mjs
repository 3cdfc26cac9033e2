import { execFileSync } from "node:child_process";
import { join } from "node:path";

/**
 * Writes a spoken phrase (espeak-ng through sox) for a fake capture device: half a second of
 * silence, the phrase, 2.5 s of silence. Answers the WAV file's path.
 * @param {string} folder
 */
export function speakPhrase(folder) {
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
