// Names of the tracks in a voice recording, as staff read them.

export const TRACK_LABELS: ReadonlyMap<string, string> = new Map([
  ["mic-raw", "Микрофон без обработки"],
  ["mic-input", "Микрофон после браузера, до нашей обработки"],
  ["mic-processed", "Микрофон после обработки (уходит собеседникам)"],
]);

/** The label of an entry such as "mic-raw.wav" or "in-Вера.wav"; any other shows its name. */
export function trackLabel(entry: string): string {
  const name = entry.replace(/\.wav$/i, "");
  const known = TRACK_LABELS.get(name);
  if (known !== undefined) return known;
  return name.startsWith("in-") ? `Собеседник: ${name.slice(3)}` : name;
}
