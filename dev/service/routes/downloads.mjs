import { fail } from "../http.mjs";

// Release files for the desktop updater at `GET /download/:name`, put there by the tests
// through `POST /__control/download` with a way of sending them that real servers and
// networks show: whole with its length, without a length, cut off before its length,
// announcing more than any release may weigh, or redirected to the same file over plain HTTP.

export const DOWNLOAD_PREFIX = "/download/";

const NAME = /^[A-Za-z0-9._-]{1,100}$/;
const MODES = new Set([
  "whole",
  "no-length",
  "truncated",
  "oversize",
  "to-plain-http",
]);
/** More than the updater's 256 MiB limit. */
const OVERSIZE = 256 * 1024 * 1024 + 1;
const PIECES = 3;

const delay = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/** Sends the bytes in a few pieces with pauses, so the client sees more than one. */
async function sendPieces(res, bytes) {
  const size = Math.ceil(bytes.length / PIECES) || 1;
  for (let at = 0; at < bytes.length; at += size) {
    res.write(bytes.subarray(at, at + size));
    await delay(30);
  }
}

/** @param {{downloads: Map<string, {bytes: Buffer, mode: string}>}} service */
export async function handleDownload(service, req, res, pathname) {
  if (req.method !== "GET") throw fail(405, "Метод не поддерживается");
  const file = service.downloads.get(pathname.slice(DOWNLOAD_PREFIX.length));
  if (!file) throw fail(404, "Не найдено");
  const { bytes, mode } = file;
  const type = { "Content-Type": "application/octet-stream" };
  if (mode === "to-plain-http") {
    res.writeHead(302, { Location: `http://${req.headers.host}${pathname}` });
    return res.end();
  }
  if (mode === "no-length") {
    res.writeHead(200, type);
    await sendPieces(res, bytes);
    return res.end();
  }
  if (mode === "oversize") {
    res.writeHead(200, { ...type, "Content-Length": OVERSIZE });
    await sendPieces(res, bytes);
    return res.destroy();
  }
  res.writeHead(200, { ...type, "Content-Length": bytes.length });
  if (mode === "truncated") {
    await sendPieces(res, bytes.subarray(0, Math.floor(bytes.length / 2)));
    return res.destroy();
  }
  await sendPieces(res, bytes);
  res.end();
}

/** `POST /__control/download` {"name", "base64", "mode"?: "whole"}. */
export function handleDownloadControl(service, change) {
  const { name, base64, mode = "whole" } = change ?? {};
  if (typeof name !== "string" || !NAME.test(name))
    throw fail(422, "name: буквы, цифры, точка, дефис, подчёркивание");
  if (typeof base64 !== "string") throw fail(422, "base64: строка");
  if (!MODES.has(mode))
    throw fail(422, `mode: одно из ${[...MODES].join(", ")}`);
  const bytes = Buffer.from(base64, "base64");
  service.downloads.set(name, { bytes, mode });
  return { name, size: bytes.length, mode };
}
