// The content security policy of the pages (the main and overlay page, the support console).
// Whatever a report, a message or a profile smuggles into a page, the page runs only its own
// scripts and talks only to the service and the media servers the build names. The shell's
// local scheme cannot send headers, so the policy lives in the pages themselves; servers that
// can send it send it too.

/** The build settings the pages connect with (Vite's env, as core/api/settings.ts reads it). */
export interface PolicySettings {
  VITE_PELK_API_BASE?: string;
  VITE_PELK_API_BASES_EXTRA?: string;
  VITE_PELK_LEGACY_API_BASE?: string;
  /** The media servers the service hands out, comma-separated (a host may be "*.domain"). */
  VITE_PELK_MEDIA_SERVERS?: string;
}

// The same fallbacks as the front end's settings when the build names no service.
const FALLBACK_API_BASE = "https://api.pelk.example";
const FALLBACK_LEGACY_API_BASE = "https://api.legacy.pelk.example";
const FALLBACK_MEDIA_SERVERS = "wss://*.pelk.example";

// A built page honours a service on this machine (local storage "pelk:api-base", for the test
// harnesses and the development service) and the media servers it hands out there. IPv6
// literals cannot be written in a policy, so "[::1]" is not among them.
const LOOPBACK = ["127.0.0.1", "localhost"].flatMap((host) =>
  ["http", "https", "ws", "wss"].map((scheme) => `${scheme}://${host}:*`),
);

const list = (text: string | undefined) =>
  (text ?? "")
    .split(",")
    .map((item) => item.trim())
    .filter((item) => item !== "");

/**
 * The origin of an address as a policy source, in its HTTP and its WebSocket form: the API
 * has its realtime socket, a media server its signalling socket and an HTTP probe.
 */
function bothForms(address: string): string[] {
  const match = /^(https?|wss?):\/\/([^/?#]+)/i.exec(address);
  if (!match) throw new Error(`not an address for the policy: ${address}`);
  const secure = ["https", "wss"].includes(match[1]!.toLowerCase());
  const host = match[2]!.toLowerCase();
  return [
    `${secure ? "https" : "http"}://${host}`,
    `${secure ? "wss" : "ws"}://${host}`,
  ];
}

const unique = (items: string[]) => [...new Set(items)];

/** The policy as a header value (and as the pages' meta tag, which ignores nothing here). */
export function contentPolicy(settings: PolicySettings): string {
  const apiBases = [
    settings.VITE_PELK_API_BASE || FALLBACK_API_BASE,
    ...list(settings.VITE_PELK_API_BASES_EXTRA),
    settings.VITE_PELK_LEGACY_API_BASE || FALLBACK_LEGACY_API_BASE,
  ];
  const media = list(
    settings.VITE_PELK_MEDIA_SERVERS || FALLBACK_MEDIA_SERVERS,
  );
  const services = unique(apiBases.flatMap(bothForms));
  const directives: [string, ...string[]][] = [
    ["default-src", "'self'"],
    // Audio worklets compile RNNoise's WebAssembly; nothing else is evaluated.
    ["script-src", "'self'", "'wasm-unsafe-eval'"],
    ["style-src", "'self'"],
    // Small font files are built into the style sheets.
    ["font-src", "'self'", "data:"],
    // Pictures people upload are served by the service; attachments open as blobs.
    [
      "img-src",
      "'self'",
      "blob:",
      ...services.filter((s) => s.startsWith("http")),
      ...LOOPBACK.filter((s) => s.startsWith("http")),
    ],
    // Recordings play from blobs.
    ["media-src", "'self'", "blob:"],
    [
      "connect-src",
      "'self'",
      ...services,
      ...unique(media.flatMap(bothForms)),
      ...LOOPBACK,
    ],
    ["object-src", "'none'"],
    ["frame-src", "'none'"],
    ["base-uri", "'none'"],
    ["form-action", "'none'"],
  ];
  return directives.map((d) => d.join(" ")).join("; ");
}
