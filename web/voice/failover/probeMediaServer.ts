import { PROBE_LIMIT_MS } from "./timing";

/**
 * Whether a media server can be reached from here. Media servers answer their root path in
 * ways that differ by version and are usually cross-origin, so the request goes without CORS
 * and any HTTP answer at all, an opaque one included, counts as reachable: only a network
 * error or the time limit means the server is down.
 */
export async function probeMediaServer(
  address: string,
  limitMs = PROBE_LIMIT_MS,
): Promise<boolean> {
  const base = address.replace(/^ws/, "http").replace(/\/+$/, "");
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), limitMs);
  try {
    await fetch(`${base}/`, {
      cache: "no-store",
      mode: "no-cors",
      signal: controller.signal,
    });
    return true;
  } catch {
    return false;
  } finally {
    clearTimeout(timer);
  }
}
