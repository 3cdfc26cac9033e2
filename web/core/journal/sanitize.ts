// Caps keep the journal small enough to forward every two seconds and to attach to a report.
const MAX_TEXT = 500;
const MAX_ITEMS = 20;
const MAX_ENTRIES = 30;
const MAX_DEPTH = 2;

const REDACTED = "[redacted]";

// Values under these keys are credentials or private content; the journal leaves the
// machine with problem reports, so it must never carry them.
const SECRET_KEY =
  /token|password|passwd|secret|authorization|cookie|ticket|code|^body$/i;

// Free texts (error messages, stacks, console lines) can quote a request URL or a header.
const SECRET_IN_TEXT: [RegExp, string][] = [
  [/\bBearer\s+[^\s"',;]+/gi, `Bearer ${REDACTED}`],
  [/([?&](?:token|ticket|code|password)=)[^&#\s"']*/gi, `$1${REDACTED}`],
];

function sanitizeText(text: string): string {
  const clean = SECRET_IN_TEXT.reduce(
    (out, [pattern, by]) => out.replace(pattern, by),
    text,
  );
  return clean.length > MAX_TEXT ? `${clean.slice(0, MAX_TEXT)}…` : clean;
}

// A numeric close code or a flag under a key like "code" is not a secret; texts and records are.
function isSecretEntry(key: string, value: unknown): boolean {
  return (
    SECRET_KEY.test(key) &&
    typeof value !== "number" &&
    typeof value !== "boolean" &&
    value !== null
  );
}

export function sanitizeForJournal(value: unknown, depth = 0): unknown {
  if (typeof value === "string") return sanitizeText(value);
  if (value instanceof Error) {
    return {
      name: value.name,
      message: sanitizeText(value.message),
      stack: sanitizeText(value.stack ?? ""),
    };
  }
  if (Array.isArray(value)) {
    if (depth > MAX_DEPTH) return `[${value.length}]`;
    return value
      .slice(0, MAX_ITEMS)
      .map((item) => sanitizeForJournal(item, depth + 1));
  }
  if (typeof value === "object" && value !== null) {
    if (depth > MAX_DEPTH) return "{…}";
    const out: Record<string, unknown> = {};
    for (const [key, item] of Object.entries(value).slice(0, MAX_ENTRIES)) {
      out[key] = isSecretEntry(key, item)
        ? REDACTED
        : sanitizeForJournal(item, depth + 1);
    }
    return out;
  }
  // Whatever cannot travel as JSON travels as its text form.
  if (typeof value === "bigint" || typeof value === "symbol")
    return String(value);
  if (typeof value === "function") return "[function]";
  return value;
}
