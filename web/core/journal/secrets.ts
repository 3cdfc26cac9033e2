// What counts as a secret wherever a record or a text may leave the machine: the page's
// journal as it is written, and the last pass over a problem report.

export const REDACTED = "[redacted]";

const SECRET_KEY_WORDS =
  "token|password|passwd|secret|authorization|cookie|ticket|code(?![a-z])";

const SECRET_KEY = new RegExp(`${SECRET_KEY_WORDS}|^body$`, "i");

// Free texts (error messages, stacks, console lines, the shell's plain lines) can quote a
// request URL, a header or a record cut short.
const SECRET_IN_TEXT: [RegExp, string][] = [
  [/\bBearer\s+[^\s"',;]+/gi, `Bearer ${REDACTED}`],
  [/\b((?:Set-)?Cookie:\s*)[^\n]*/gi, `$1${REDACTED}`],
  // Any key ending in "token" counts: the media servers' address carries access_token.
  [
    /(^|[?&#;\s"'])((?:[\w.-]*token|ticket|code|password)=)[^&#\s"',;]*/gi,
    `$1$2${REDACTED}`,
  ],
  [
    new RegExp(
      `("[^"]*(?:${SECRET_KEY_WORDS})[^"]*"\\s*:\\s*)"(?:[^"\\\\]|\\\\.)*"`,
      "gi",
    ),
    `$1"${REDACTED}"`,
  ],
];

export function redactSecretsInText(text: string): string {
  return SECRET_IN_TEXT.reduce(
    (out, [pattern, by]) => out.replace(pattern, by),
    text,
  );
}

// A numeric close code or a flag such as "has_password" says nothing secret; texts and
// records under such keys do.
export function isSecretEntry(key: string, value: unknown): boolean {
  return (
    SECRET_KEY.test(key) &&
    typeof value !== "number" &&
    typeof value !== "boolean" &&
    value !== null
  );
}
