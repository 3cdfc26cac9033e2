// The desktop shell's pages and the web version on this machine; nothing else may call.
const LOOPBACK_ORIGIN = /^https?:\/\/(127\.0\.0\.1|localhost|\[::1\])(:\d+)?$/;

/** @param {string | undefined} origin */
export function originAllowed(origin) {
  return (
    origin === "app://localhost" ||
    (origin !== undefined && LOOPBACK_ORIGIN.test(origin))
  );
}

const ALLOW_HEADERS = "Authorization, Content-Type, X-Client-Version";
const ALLOW_METHODS = "GET, POST, PUT, PATCH, DELETE";

/**
 * Adds the CORS headers for an allowed origin.
 * @param {import("node:http").IncomingMessage} req @param {import("node:http").ServerResponse} res
 */
export function applyCors(req, res) {
  const origin = req.headers.origin;
  res.setHeader("Vary", "Origin");
  if (origin === undefined || !originAllowed(origin)) return;
  res.setHeader("Access-Control-Allow-Origin", origin);
  if (req.method === "OPTIONS") {
    res.setHeader("Access-Control-Allow-Methods", ALLOW_METHODS);
    res.setHeader("Access-Control-Allow-Headers", ALLOW_HEADERS);
    res.setHeader("Access-Control-Max-Age", "600");
  }
}
