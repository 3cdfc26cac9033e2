import { readFile } from "node:fs/promises";
import { join } from "node:path";
import { headerPolicyOfPage } from "../../web/pageHeaderPolicy.mjs";

// The support console is served next to the API, so its API base is the page's own origin.
// Only the console's page and the files it loads are served, each by an exact name: a name
// is letters, digits, dots, dashes and underscores, so no request leaves the folder.

const TYPES = new Map([
  [".html", "text/html; charset=utf-8"],
  [".js", "text/javascript; charset=utf-8"],
  [".css", "text/css; charset=utf-8"],
  [".svg", "image/svg+xml"],
  [".woff", "font/woff"],
  [".woff2", "font/woff2"],
  [".wasm", "application/wasm"],
  [".png", "image/png"],
  [".webp", "image/webp"],
]);

const SAFE_NAME = /^[A-Za-z0-9_-][A-Za-z0-9._-]*$/;

/** The file of the built folder a path names, or null when it is not one we serve. */
export function webFileOf(pathname) {
  if (pathname === "/admin" || pathname === "/admin.html") return "admin.html";
  if (pathname === "/favicon.svg") return "favicon.svg";
  const match = /^\/(assets|brand|avatars)\/([^/]+)$/.exec(pathname);
  return match && SAFE_NAME.test(match[2]) ? `${match[1]}/${match[2]}` : null;
}

/**
 * Answers a request for a file of the built web folder; false when the path is not one.
 * @param {string | undefined} dir @param {string} pathname
 * @param {import("node:http").IncomingMessage} req @param {import("node:http").ServerResponse} res
 */
export async function serveWebFile(dir, pathname, req, res) {
  const name = dir === undefined ? null : webFileOf(pathname);
  if (name === null || (req.method !== "GET" && req.method !== "HEAD"))
    return false;
  let bytes;
  try {
    bytes = await readFile(join(dir, name));
  } catch {
    res.writeHead(404, { "Content-Type": "text/plain; charset=utf-8" });
    res.end("Не найдено");
    return true;
  }
  const type =
    TYPES.get(name.slice(name.lastIndexOf("."))) ?? "application/octet-stream";
  const policy = name.endsWith(".html")
    ? headerPolicyOfPage(bytes.toString("utf8"))
    : null;
  res.writeHead(200, {
    "Content-Type": type,
    ...(policy && { "Content-Security-Policy": policy }),
    "Content-Length": bytes.length,
    "X-Content-Type-Options": "nosniff",
    "Cache-Control": name.startsWith("assets/")
      ? "max-age=31536000"
      : "no-cache",
  });
  res.end(req.method === "HEAD" ? undefined : bytes);
  return true;
}
