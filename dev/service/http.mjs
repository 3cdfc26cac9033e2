// The service's error convention: a status and a JSON body {"detail": …}, where detail is a
// text for the user or, for field validation, a list of problems.
export class HttpError extends Error {
  /** @param {number} status @param {unknown} detail */
  constructor(status, detail) {
    super(typeof detail === "string" ? detail : `HTTP ${status}`);
    this.status = status;
    this.detail = detail;
  }
}

/** @param {number} status @param {unknown} detail */
export function fail(status, detail) {
  return new HttpError(status, detail);
}

/** @param {import("node:http").ServerResponse} res @param {number} status @param {unknown} body */
export function sendJson(res, status, body) {
  const text = JSON.stringify(body);
  res.writeHead(status, {
    "Content-Type": "application/json; charset=utf-8",
    "Content-Length": Buffer.byteLength(text),
  });
  res.end(text);
}

/** @param {import("node:http").ServerResponse} res */
export function sendEmpty(res) {
  res.writeHead(204);
  res.end();
}

const MAX_BODY = 1024 * 1024;

/**
 * Reads a request's body up to `cap` bytes and not a byte further. A larger body (by its
 * declared length or by counting) is refused with 413 and `tooLargeText`, the rest left unread
 * (see `sendRefusalOfUnreadBody`).
 * @param {import("node:http").IncomingMessage} req
 * @param {number} cap
 * @param {string} tooLargeText
 * @returns {Promise<Buffer | null>} null when the request carries no body
 */
export async function readCapped(req, cap, tooLargeText) {
  const tooLarge = () => {
    const error = fail(413, tooLargeText);
    error.bodyUnread = true;
    return error;
  };
  if (Number(req.headers["content-length"] ?? 0) > cap) throw tooLarge();
  const chunks = [];
  let size = 0;
  for await (const chunk of req) {
    size += chunk.length;
    if (size > cap) throw tooLarge();
    chunks.push(chunk);
  }
  return size === 0 ? null : Buffer.concat(chunks);
}

/**
 * The raw request body, or null when the request carries none.
 * @param {import("node:http").IncomingMessage} req
 * @returns {Promise<Buffer | null>}
 */
export const readBody = (req) =>
  readCapped(req, MAX_BODY, "Слишком большой запрос");

// How much more of a refused body is read and dropped, at most, before the connection closes.
const LINGER_BYTES = 8 * 1024 * 1024;
const LINGER_MS = 1000;

/**
 * Answers a request whose body was left unread, then closes its connection. Closing a socket
 * with unread data resets the connection, and a client still sending its upload may then lose
 * the answer it was already sent; so the answer goes out first, and up to a few MiB (or a
 * second) more of the body are read and dropped before the connection closes, not the rest of
 * a large upload.
 * @param {import("node:http").IncomingMessage} req
 * @param {import("node:http").ServerResponse} res
 * @param {number} status
 * @param {unknown} body
 */
export function sendRefusalOfUnreadBody(req, res, status, body) {
  const text = JSON.stringify(body);
  res.writeHead(status, {
    "Content-Type": "application/json; charset=utf-8",
    "Content-Length": Buffer.byteLength(text),
    Connection: "close",
  });
  res.write(text);
  let dropped = 0;
  const close = () => {
    clearTimeout(timer);
    req.removeListener("data", drop);
    req.removeListener("end", close);
    res.end();
  };
  const drop = (chunk) => {
    dropped += chunk.length;
    if (dropped > LINGER_BYTES) close();
  };
  const timer = setTimeout(close, LINGER_MS);
  req.on("data", drop);
  req.once("end", close);
  req.resume();
}

/** @param {Buffer} raw @param {string | undefined} contentType */
export function parseJsonBody(raw, contentType) {
  if (!/^application\/json\b/i.test(contentType ?? ""))
    throw fail(400, "Тело запроса должно быть JSON");
  try {
    return JSON.parse(raw.toString("utf8"));
  } catch {
    throw fail(400, "Тело запроса не читается как JSON");
  }
}
