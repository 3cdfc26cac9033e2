import { PROBE_LIMIT_MS } from "./timing";

/**
 * Whether a media server serves from here: its root answers OK. The request is an ordinary
 * CORS one (media servers allow any origin on their root), so a proxy's 502 in front of a
 * dead server counts as down; a network error or the time limit too.
 */
export async function probeMediaServer(
  address: string,
  limitMs = PROBE_LIMIT_MS,
): Promise<boolean> {
  const base = address.replace(/^ws/, "http").replace(/\/+$/, "");
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), limitMs);
  try {
    const response = await fetch(`${base}/`, {
      cache: "no-store",
      signal: controller.signal,
    });
    return response.ok;
  } catch {
    return false;
  } finally {
    clearTimeout(timer);
  }
}
