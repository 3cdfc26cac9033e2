// Addresses from the service end up in `src` and `href` attributes. Only web addresses
// and paths of our own site pass; "javascript:", "data:" and the like never do.
export function safeUrl(text: string | null | undefined): string | null {
  if (typeof text !== "string" || text.length === 0 || text.length > 4096)
    return null;
  if (text.startsWith("/") && !text.startsWith("//") && !text.includes("\\"))
    return text;
  try {
    const url = new URL(text);
    return url.protocol === "https:" || url.protocol === "http:" ? text : null;
  } catch {
    return null;
  }
}
