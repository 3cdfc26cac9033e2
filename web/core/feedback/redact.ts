// The last pass over everything a report carries. The page's journal is cleaned as it is
// written, but the shell's journal, the voice snapshot (participant attributes) and the
// hotkey settings are not; a report leaves the machine, so nothing secret may ride along.

const REDACTED = "[redacted]";

const SECRET_KEY =
  /token|password|passwd|secret|ticket|authorization|cookie|^body$/i;

const SECRET_IN_TEXT: [RegExp, string][] = [
  [/\bBearer\s+[^\s"',;]+/gi, `Bearer ${REDACTED}`],
  [
    /(^|[?&#;\s"'])((?:token|ticket|password)=)[^&#\s"',;]*/gi,
    `$1$2${REDACTED}`,
  ],
];

export function redactText(text: string): string {
  return SECRET_IN_TEXT.reduce(
    (out, [pattern, by]) => out.replace(pattern, by),
    text,
  );
}

// Numbers and flags under such keys (a close code, "has_password") say nothing secret.
function keepsValue(value: unknown): boolean {
  return (
    value === null || typeof value === "number" || typeof value === "boolean"
  );
}

export function redactValue(value: unknown): unknown {
  if (typeof value === "string") return redactText(value);
  if (Array.isArray(value)) return value.map(redactValue);
  if (typeof value === "object" && value !== null) {
    const out: Record<string, unknown> = {};
    for (const [key, item] of Object.entries(value))
      out[key] =
        SECRET_KEY.test(key) && !keepsValue(item)
          ? REDACTED
          : redactValue(item);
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
      return redactText(line).replace(
        /("[^"]*(?:token|password|ticket|authorization|cookie)[^"]*"\s*:\s*)"(?:[^"\\]|\\.)*"/gi,
        `$1"${REDACTED}"`,
      );
    })
    .join("\n");
}
