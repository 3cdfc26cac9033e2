import {
  REDACTED,
  isSecretEntry,
  redactSecretsInText,
} from "../journal/secrets";

// The last pass over everything a report carries. The page's journal is cleaned as it is
// written, but the shell's journal, the voice snapshot (participant attributes) and the
// hotkey settings are not; a report leaves the machine, so nothing secret may ride along.

export function redactValue(value: unknown): unknown {
  if (typeof value === "string") return redactSecretsInText(value);
  if (Array.isArray(value)) return value.map(redactValue);
  if (typeof value === "object" && value !== null) {
    const out: Record<string, unknown> = {};
    for (const [key, item] of Object.entries(value))
      out[key] = isSecretEntry(key, item) ? REDACTED : redactValue(item);
    return out;
  }
  return value;
}

/** The shell journal is JSON lines; a line that is not JSON is cleaned as text. */
export function redactJournalText(text: string): string {
  return text
    .split("\n")
    .map((line) => {
      const trimmed = line.trim();
      if (trimmed.startsWith("{")) {
        try {
          return JSON.stringify(redactValue(JSON.parse(trimmed)));
        } catch {
          // Not a whole record (a cut last line): cleaned as text below.
        }
      }
      return redactSecretsInText(line);
    })
    .join("\n");
}
