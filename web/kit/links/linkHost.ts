// What the browser would actually visit, read by the standard URL parser rather than
// by eye: "https://trusted.com@evil.com" goes to evil.com.

const SCHEME = /^([a-z][a-z\d+.-]*):/i;
/** Longer than any real address in a chat; refuses to parse walls of text. */
const MAX_URL = 2048;

// The URL parser drops tabs and line breaks anywhere and control characters in front,
// so "java\tscript:" is "javascript:" to it; read the address the same way.
function asParsed(url: string): string {
  return url
    .replace(/[\t\n\r]/g, "")
    .replace(/^[\x00-\x20]+|[\x00-\x20]+$/g, "");
}

export function hasForeignScheme(url: string): boolean {
  const text = asParsed(url);
  const scheme = SCHEME.exec(text)?.[1]?.toLowerCase();
  // "host:port/path" also starts like a scheme; a digit after the colon means a port.
  if (!scheme || /^[a-z][a-z\d+.-]*:\d/i.test(text)) return false;
  return scheme !== "http" && scheme !== "https";
}

export interface ParsedLink {
  host: string;
  /** The address carries a user name or password before the host. */
  userinfo: boolean;
}

export function parseLink(url: string): ParsedLink | null {
  const text = asParsed(url);
  if (text.length === 0 || text.length > MAX_URL || hasForeignScheme(text))
    return null;
  try {
    const parsed = new URL(
      /^https?:\/\//i.test(text) ? text : `https://${text}`,
    );
    return {
      host: parsed.hostname.toLowerCase(),
      userinfo: parsed.username !== "" || parsed.password !== "",
    };
  } catch {
    return null;
  }
}

// Internationalised names (and their punycode form) are where look-alikes hide:
// "аpple.com" with a Cyrillic а is not apple.com.
export function isInternationalHost(host: string): boolean {
  return /[^\x00-\x7f]/.test(host) || /(^|\.)xn--/i.test(host);
}

/**
 * The host a "don't ask again" choice may remember for the address: the one the browser
 * will really visit. null where a remembered host would never be honoured: an address that
 * does not parse, carries a user name ("https://trusted.com@evil.com"), or names an
 * international host, where look-alikes hide.
 */
export function rememberableHost(url: string): string | null {
  const parsed = parseLink(url);
  if (!parsed || parsed.userinfo || isInternationalHost(parsed.host))
    return null;
  return parsed.host;
}

/** The address to hand to the system browser: web addresses only, "https://" added
 * to a bare "example.com/path" as people write it. */
export function openableUrl(url: string): string | null {
  if (!parseLink(url)) return null;
  const text = asParsed(url);
  return /^https?:\/\//i.test(text) ? text : `https://${text}`;
}
