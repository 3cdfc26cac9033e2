// A report's files come from users. Their type is decided here by the name's extension,
// never by what the answer claims, and only types the console can show safely get one:
// anything else (.svg, .html …) stays opaque bytes, never opened or shown inline.
const TYPES: ReadonlyMap<string, string> = new Map([
  ["png", "image/png"],
  ["jpg", "image/jpeg"],
  ["jpeg", "image/jpeg"],
  ["gif", "image/gif"],
  ["webp", "image/webp"],
  ["wav", "audio/wav"],
  ["zip", "application/zip"],
  ["json", "text/plain"],
  ["log", "text/plain"],
  ["txt", "text/plain"],
]);

export const OPAQUE_TYPE = "application/octet-stream";

export function blobTypeFor(name: string): string {
  const base = name.slice(name.lastIndexOf("/") + 1);
  const dot = base.lastIndexOf(".");
  if (dot < 0) return OPAQUE_TYPE;
  return TYPES.get(base.slice(dot + 1).toLowerCase()) ?? OPAQUE_TYPE;
}
