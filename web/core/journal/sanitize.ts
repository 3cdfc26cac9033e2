import { REDACTED, isSecretEntry, redactSecretsInText } from "./secrets";

// Caps keep the journal small enough to forward every two seconds and to attach to a report.
const MAX_TEXT = 500;
const MAX_ITEMS = 20;
const MAX_ENTRIES = 30;
const MAX_DEPTH = 2;

function sanitizeText(text: string): string {
  const clean = redactSecretsInText(text);
  return clean.length > MAX_TEXT ? `${clean.slice(0, MAX_TEXT)}…` : clean;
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
